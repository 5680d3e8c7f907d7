#pragma once

#include <QString>
#include <stdexcept>

namespace plat {

// Every fault a command can meet surfaces as one of these; the guard around
// each event handler shows its message in the default error box.
class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// A field as an error message quotes it: its first 40 characters, then "...",
// when it is longer. A message box lays out the whole of its text, and a field
// of megabytes would freeze the program for minutes.
inline QString excerpt(const QString& field) {
  constexpr qsizetype kShown = 40;
  if (field.size() <= kShown) return field;
  // Never keep half of a surrogate pair.
  const qsizetype cut = field[kShown - 1].isHighSurrogate() ? kShown - 1 : kShown;
  return field.left(cut) + QStringLiteral("...");
}

// A text that is not a number of the expected kind.
class ConvertError : public Error {
 public:
  using Error::Error;
};

// A file that cannot be opened, read or written.
class InOutError : public Error {
 public:
  using Error::Error;
};

// A picture that cannot be decoded.
class ImageError : public Error {
 public:
  using Error::Error;
};

// Faults of real arithmetic: the three that the programs run with enabled.
class FloatError : public Error {
 public:
  enum class Kind { Invalid, DivideByZero, Overflow };
  explicit FloatError(Kind kind) : Error(textOf(kind)), kind_(kind) {}
  Kind kind() const { return kind_; }

  static QString textOf(Kind kind) {
    switch (kind) {
      case Kind::Invalid:
        return QStringLiteral("Invalid floating point operation");
      case Kind::DivideByZero:
        return QStringLiteral("Floating point division by zero");
      case Kind::Overflow:
        return QStringLiteral("Floating point overflow");
    }
    return {};
  }

 private:
  Kind kind_;
};

}  // namespace plat
