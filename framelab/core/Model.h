#pragma once

#include <QString>
#include <vector>

namespace framelab {

// The frame model: tables numbered from 1, element 0 present and unused, so a
// table of n entries has n + 1 elements. The windows edit these tables in
// place; the analysis, the data file and the drawing read them without any
// window.

struct TPtGrid {
  double x = 0, y = 0;
  int xtela = 0, ytela = 0;
};

struct TNo {
  double x = 0, y = 0;
  double recdx = 0, recdy = 0, recrz = 0;  // prescribed displacements of a support
  double angvinc = 0;                      // support angle, degrees: 0, 90, -90, 180
  int xtela = 0, ytela = 0;
  int nbar = 0;  // bars that start or end here
  int vinc = 0;  // 0 free, 1 roller, 2 pin, 3 fixed
  bool sel = false;
};

struct TBar {
  int noi = 0, nof = 0;
  int isec = 0, igrp = 0;
  int tipel = 0;  // 1 rigid, 2 hinge at nof, 3 hinge at noi, 4 both
  double compr = 0, angbar = 0, cosang = 0, senang = 0;
  bool sel = false;
};

struct TMat {
  QString nome;
  double els = 0, pesp = 0;
  int nuti = 0;
};

struct TSec {
  QString nome;
  int imat = 0, nuti = 0;
  double are = 0, ine = 0;
};

struct TGrp {
  QString nome;
  int nno = 0, nbar = 0;
};

struct TCarg {
  QString nome;
  int nno = 0, nbar = 0;
};

struct TCargNo {
  double px = 0, py = 0, mz = 0;
  // Exact: a load is there as soon as one component is not 0.
  bool isZero() const { return px == 0 && py == 0 && mz == 0; }
};

// A table numbered from 1: element 0 exists and holds no entry.
template <class T>
struct Table {
  std::vector<T> items = std::vector<T>(1);
  int count() const { return static_cast<int>(items.size()) - 1; }
  T& operator[](int k) { return items.at(static_cast<size_t>(k)); }
  const T& operator[](int k) const { return items.at(static_cast<size_t>(k)); }
  T& append(const T& v = T{}) {
    items.push_back(v);
    return items.back();
  }
  void removeAt(int k) { items.erase(items.begin() + k); }
  void clear() { items.assign(1, T{}); }
};

// A two-dimensional table [row][column], both from 1; row 0 and column 0 unused.
template <class T>
struct Grid2 {
  std::vector<std::vector<T>> rows = std::vector<std::vector<T>>(1, std::vector<T>(2));
  int rowCount() const { return static_cast<int>(rows.size()); }
  int colCount() const { return rows.empty() ? 0 : static_cast<int>(rows[0].size()); }
  // Keeps the values of the rows and columns that remain; new ones are zero.
  void resize(int nrows, int ncols) {
    rows.resize(static_cast<size_t>(nrows));
    for (auto& r : rows) r.resize(static_cast<size_t>(ncols));
  }
  std::vector<T>& operator[](int r) { return rows.at(static_cast<size_t>(r)); }
  const std::vector<T>& operator[](int r) const { return rows.at(static_cast<size_t>(r)); }
};

struct Model {
  // Main window tables.
  Table<TPtGrid> pgrid;
  Table<TNo> nos;
  Table<TBar> barras;
  int ngx = 0, ngy = 0;
  double dxgrid = 0, dygrid = 0;
  bool gridvis = false, snapgrid = false;
  int nnosel = 0, nbarsel = 0;
  double lmax = 0, lmin = 0;

  // Dialog tables.
  Table<TMat> materiais;
  Table<TSec> secoes;
  Table<TGrp> grupos;
  Table<TCarg> carregamentos;
  int cargpp = 1;        // load case carrying the self weight, -1 when none
  Grid2<TCargNo> cargc;  // [node][case]
  Grid2<double> cargd;   // [bar][case]: qy along local y

  int npgrid() const { return pgrid.count(); }
  int nnos() const { return nos.count(); }
  int nbarras() const { return barras.count(); }
  int nmat() const { return materiais.count(); }
  int nsec() const { return secoes.count(); }
  int ngrp() const { return grupos.count(); }
  int ncarg() const { return carregamentos.count(); }

  // Keeps cargc at (nnos + 1) x (ncarg + 1) and cargd at (nbarras + 1) x (ncarg + 1).
  void resizeLoads() {
    cargc.resize(nnos() + 1, ncarg() + 1);
    cargd.resize(nbarras() + 1, ncarg() + 1);
  }

  // Sets compr, angbar, cosang and senang of bar k from its nodes and updates
  // lmax and lmin.
  void barGeometry(int k);
  // lmax and lmin from the lengths of the bars alone, as after reading a
  // data file (both 0 without bars).
  void measureLengthBounds();

  // The contents of a new model: empty main tables, one default material,
  // section, group and load case, self weight in case 1.
  void resetToNew();
  // The main window's part of that: empty grid, node and bar tables, no
  // grid, no selection, no bar lengths.
  void clearMainTables();
  // The single entry of each dialog table in a new model.
  static TMat defaultMaterial() { return {QStringLiteral("Aço"), 21000000000.0, 7850.0, 1}; }
  static TSec defaultSection() { return {QStringLiteral("Seção 1"), 1, 0, 0.00108, 1.051e-06}; }
  static TGrp defaultGroup() { return {QStringLiteral("Grupo 1"), 0, 0}; }
  static TCarg defaultLoadCase() { return {QStringLiteral("Carregamento 1"), 0, 0}; }

  // The loads of node n and bar b in case c; a table shorter than the
  // model's counts reads as no load.
  TCargNo nodalLoad(int n, int c) const {
    if (n < 0 || n >= cargc.rowCount()) return {};
    const auto& row = cargc[n];
    return c >= 0 && c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : TCargNo{};
  }
  double barLoad(int b, int c) const {
    if (b < 0 || b >= cargd.rowCount()) return 0;
    const auto& row = cargd[b];
    return c >= 0 && c < static_cast<int>(row.size()) ? row[static_cast<size_t>(c)] : 0;
  }
};

}  // namespace framelab
