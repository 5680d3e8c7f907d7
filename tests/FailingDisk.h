#pragma once

// Two ways to make a save meet a disk that refuses its bytes, and the check
// that such a save kept the file it was to replace.
//
// - WriteLimit: the process's file-size limit, lowered for the life of the
//   object, makes the system refuse every byte written past it (EFBIG), at the
//   same place as a full disk refuses them: when a buffer is flushed. It needs
//   no privilege and no hook in the writer. Hold it around the save alone: it
//   holds for every file the process writes, a log file included.
// - FullFileSystem: a small tmpfs, mounted for the life of the object when
//   the test runs as root and the system lets it mount, and filled on demand.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "platform/core/Errors.h"

namespace structlab::testing {

class WriteLimit {
 public:
  explicit WriteLimit(rlim_t bytes) {
    // Past the limit the system also sends SIGXFSZ, which would end the
    // process; ignored, the write fails with EFBIG instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &oldAction_);
    getrlimit(RLIMIT_FSIZE, &oldLimit_);
    rlimit lowered = oldLimit_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~WriteLimit() {
    setrlimit(RLIMIT_FSIZE, &oldLimit_);
    sigaction(SIGXFSZ, &oldAction_, nullptr);
  }
  WriteLimit(const WriteLimit&) = delete;
  WriteLimit& operator=(const WriteLimit&) = delete;

 private:
  struct sigaction oldAction_ {};
  rlimit oldLimit_{};
};

class FullFileSystem {
 public:
  explicit FullFileSystem(const char* size = "64k") {
    if (!root_.isValid()) {
      why_ = "no temporary folder";
      return;
    }
    if (geteuid() != 0) {
      why_ = "mounting a tmpfs needs root";
      return;
    }
    const QByteArray options = QByteArray("size=") + size;
    if (mount("tmpfs", QFile::encodeName(root_.path()).constData(), "tmpfs", 0,
              options.constData()) != 0) {
      why_ = std::string("mount refused: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~FullFileSystem() {
    if (mounted_ && umount(QFile::encodeName(root_.path()).constData()) != 0)
      umount2(QFile::encodeName(root_.path()).constData(), MNT_DETACH);
  }
  FullFileSystem(const FullFileSystem&) = delete;
  FullFileSystem& operator=(const FullFileSystem&) = delete;

  bool mounted() const { return mounted_; }
  // Why it is not mounted.
  const std::string& why() const { return why_; }
  QString filePath(const QString& name) const { return root_.filePath(name); }

  // Fills what is left with a file of its own; true when the file system
  // then refused a byte for lack of space.
  bool fill() const {
    QFile f(filePath(QStringLiteral("filler")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(4096, 'f');
    while (f.write(block) == block.size()) {
    }
    const QByteArray one(1, 'f');
    return f.write(one) != 1;
  }

 private:
  QTemporaryDir root_;
  bool mounted_ = false;
  std::string why_;
};

// Runs `save` over `path`, which holds `old`: the save must raise the
// input/output error, and leave the file as it was and no other new file in
// its folder.
inline void expectSaveRefusedKeepingTheOldFile(const QString& path, const QByteArray& old,
                                               const std::function<void()>& save) {
  const QDir folder = QFileInfo(path).dir();
  const QStringList before = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
  EXPECT_THROW(save(), plat::InOutError);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray now = f.readAll();
  EXPECT_TRUE(now == old) << "the file changed: " << now.size() << " bytes instead of "
                          << old.size();
  EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden | QDir::System), before);
}

}  // namespace structlab::testing
