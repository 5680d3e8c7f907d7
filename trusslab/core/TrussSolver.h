#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

#include "platform/core/Errors.h"

namespace trusslab {

// The three input tables as the user typed them. Rows and columns are
// numbered from 1 as on the screen (the fixed header row and column are not
// held); a cell outside what is held reads as empty.
struct TrussTables {
  QVector<QStringList> bars;      // " Barra", "Nó i", "Nó j", "E", "A"
  QVector<QStringList> nodes;     // "Nó", "Xi", "Yi", "Pxi", "Pyi"
  QVector<QStringList> supports;  // "Nó", "Apoio"

  QString bar(int col, int row) const { return at(bars, col, row); }
  QString node(int col, int row) const { return at(nodes, col, row); }
  QString support(int col, int row) const { return at(supports, col, row); }

 private:
  static QString at(const QVector<QStringList>& rows, int col, int row);
};

struct TrussCounts {
  int numelem = 0;
  int numnos = 0;
  int numapoio = 0;
};

// The most rows one table may be given by its count, and the most bars,
// nodes or supports the solver takes. A larger count is refused before any
// table or array changes: a table of hundreds of millions of rows cannot be
// built, and the row count, count + 1, must not overflow.
constexpr int maxCount = 100000;

// What is counted, for the refusal of a count beyond maxCount.
enum class Counted { Bars, Nodes, Supports };

// The plain refusal of `count` rows of `what`, shown in a message box.
QString countTooLargeText(Counted what, qint64 count);

// Raised where a count beyond maxCount is met: in the solver, and by the
// data-file reader when a block declares more rows than that.
class CountTooLarge : public plat::Error {
 public:
  CountTooLarge(Counted what, qint64 count) : plat::Error(countTooLargeText(what, count)) {}
};

enum class SupportCode { None, MH, MV, FH, FV };

// Only the exact letter-case forms count: " FH" with a blank is no code.
SupportCode supportCodeOf(const QString& cell);
// The upper-case form and the digit the data file stores (0..3).
QString supportCodeText(SupportCode code);
int supportCodeDigit(SupportCode code);
// The code a stored digit stands for; None for any other number.
SupportCode supportCodeOfDigit(int digit);

struct TApoio {
  int noapoio = 0;
  int livrex = 0;  // 1 free, 0 restrained
  int livrey = 0;
};

struct TDeslNo {
  double Dx = 0.0;
  double Dy = 0.0;
};

// Node n owns equation 2n-1 (horizontal) and 2n (vertical).
inline int GlX(int n) {
  return 2 * n - 1;
}
inline int GlY(int n) {
  return 2 * n;
}

double CompBarra(double xi, double yi, double xj, double yj);
// Direction of a bar in (-pi/2, pi/2], +-pi/2 when vertical; a bar of zero
// length raises the invalid-operation fault (0 / 0).
double AnguloBarra(double xi, double yi, double xj, double yj);

// The node rows of a bar's two ends.
struct BarNodeRows {
  int i = 0, j = 0;        // node numbers as the bar row names them
  int rowI = 0, rowJ = 0;  // rows of tabnos carrying them
};

// Column 1 of the node table read once, so that every bar finds its ends
// without reading the table again; a column 1 that is not an integer raises
// ConvertError. The last row carrying a number wins.
class NodeRows {
 public:
  NodeRows(const TrussTables& tables, int numnos);

  // The last row carrying node `number`, 0 when none does (nor for a number
  // outside 1..numnos, which is no node).
  int rowOf(int number) const;
  // The rows of ends i and j of bar row b. An end outside 1..numnos or
  // carried by no row raises plat::Error naming the bar's row.
  BarNodeRows ends(int b, int i, int j) const;
  // The same for the ends bar row b names; an end that is not an integer
  // raises ConvertError.
  BarNodeRows barRows(int b) const;

 private:
  const TrussTables& tables_;
  int numnos_;
  std::vector<int> rowOfNumber_;  // by node number, 1..numnos
};

// What a solve leaves for the drawing, the read-out and the history. Every
// array is sized by the counts of that solve and used from index 1; reading
// outside gives zero, so a window whose counts changed since never reads
// beyond what was computed.
struct TrussResults {
  std::vector<double> cargas;    // displacements by equation, 1..2 numnos
  std::vector<double> esforcos;  // axial force by bar, tension positive
  std::vector<TDeslNo> deslnos;  // by node
  std::vector<TApoio> apoios;    // by support row

  double carga(int eq) const;
  double esforco(int b) const;
  TDeslNo desl(int n) const;
  TApoio apoio(int s) const;
  int apoioCount() const { return apoios.empty() ? 0 : int(apoios.size()) - 1; }
};

// Assembles the stiffness of the pin-jointed truss typed in the tables in
// sparse form, leaves out the restrained equations and solves the rest by a
// sparse Cholesky factorisation, whose cost follows the truss and not its
// node numbering, refined in double-double arithmetic until every force,
// displacement and reaction is right to a millionth of the largest of its
// kind. Every row is checked before anything is computed: a negative count,
// a count beyond maxCount (CountTooLarge), a node number outside 1..numnos,
// a support code that is none of the sixteen forms and a bar end that no
// node row carries raise plat::Error naming the row; a cell that is not a
// number raises ConvertError. A structure that is not stable under its
// supports, whatever its bars' stiffnesses, raises the floating-point fault
// of a zero pivot (the invalid operation when a bar's stiffness is
// negative); a stable one whose values cannot be brought to that accuracy
// raises plat::Error saying it is too ill-conditioned.
TrussResults solveTruss(const TrussTables& tables, const TrussCounts& counts);

}  // namespace trusslab
