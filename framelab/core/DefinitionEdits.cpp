#include "framelab/core/DefinitionEdits.h"

#include <stdexcept>
#include <string>

namespace framelab {

namespace {

// A number that must name an existing entry; checked before anything changes.
void requireEntry(int k, int count, const char* what) {
  if (k < 1 || k > count)
    throw std::out_of_range(std::string(what) + " " + std::to_string(k) + " does not exist");
}

bool inRange(int k, int count) {
  return k >= 1 && k <= count;
}

// A counter read from a data file may say 0 while a reference is still
// there; deleting the entry would then turn that reference into another
// entry's (or into none). Both must say unused.
bool anySectionOfMaterial(const Model& m, int k) {
  for (int s = 1; s <= m.nsec(); ++s)
    if (m.secoes[s].imat == k) return true;
  return false;
}

bool anyBarOfSection(const Model& m, int k) {
  for (int b = 1; b <= m.nbarras(); ++b)
    if (m.barras[b].isec == k) return true;
  return false;
}

bool anyBarOfGroup(const Model& m, int k) {
  for (int b = 1; b <= m.nbarras(); ++b)
    if (m.barras[b].igrp == k) return true;
  return false;
}

bool anyLoadOfCase(const Model& m, int c) {
  for (int n = 1; n <= m.nnos(); ++n)
    if (!m.nodalLoad(n, c).isZero()) return true;
  for (int b = 1; b <= m.nbarras(); ++b)
    if (m.barLoad(b, c) != 0) return true;
  return false;
}

}  // namespace

bool nameFitsDataFile(const QString& name) {
  for (const QChar c : name)
    if (c == QLatin1Char(';') || c.unicode() < 0x20 || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      return false;
  return true;
}

// ---------------------------------------------------------------- materials

bool canEditMaterial(const Model& m, int k) {
  return k >= 2 && k <= m.nmat();
}

bool canDeleteMaterial(const Model& m, int k) {
  return canEditMaterial(m, k) && m.materiais[k].nuti == 0 && !anySectionOfMaterial(m, k);
}

int insertMaterial(Model& m, const QString& nome, double els, double pesp) {
  m.materiais.append({nome, els, pesp, 0});
  return m.nmat();
}

void editMaterial(Model& m, int k, const QString& nome, double els, double pesp) {
  requireEntry(k, m.nmat(), "material");
  TMat& mat = m.materiais[k];
  mat.nome = nome;
  mat.els = els;
  mat.pesp = pesp;
}

bool deleteMaterial(Model& m, int d) {
  if (!canDeleteMaterial(m, d)) return false;
  m.materiais.removeAt(d);
  for (int s = 1; s <= m.nsec(); ++s)
    if (m.secoes[s].imat > d) --m.secoes[s].imat;
  return true;
}

// ---------------------------------------------------------------- sections

bool canEditSection(const Model& m, int k) {
  return k >= 2 && k <= m.nsec();
}

bool canDeleteSection(const Model& m, int k) {
  return canEditSection(m, k) && m.secoes[k].nuti == 0 && !anyBarOfSection(m, k);
}

int insertSection(Model& m, const QString& nome, int imat, double are, double ine) {
  requireEntry(imat, m.nmat(), "material");
  m.secoes.append({nome, imat, 0, are, ine});
  ++m.materiais[imat].nuti;
  return m.nsec();
}

void editSection(Model& m, int k, const QString& nome, int imat, double are, double ine) {
  requireEntry(k, m.nsec(), "section");
  requireEntry(imat, m.nmat(), "material");
  TSec& s = m.secoes[k];
  s.nome = nome;
  s.are = are;
  s.ine = ine;
  if (imat != s.imat) {
    if (inRange(s.imat, m.nmat())) --m.materiais[s.imat].nuti;
    ++m.materiais[imat].nuti;
    s.imat = imat;
  }
}

bool deleteSection(Model& m, int d) {
  if (!canDeleteSection(m, d)) return false;
  const int imat = m.secoes[d].imat;
  if (inRange(imat, m.nmat())) --m.materiais[imat].nuti;
  m.secoes.removeAt(d);
  for (int b = 1; b <= m.nbarras(); ++b)
    if (m.barras[b].isec > d) --m.barras[b].isec;
  return true;
}

void assignSectionToSelectedBars(Model& m, int s) {
  requireEntry(s, m.nsec(), "section");
  for (int b = 1; b <= m.nbarras(); ++b) {
    TBar& bar = m.barras[b];
    if (!bar.sel) continue;
    bar.sel = false;
    if (bar.isec == s) continue;
    if (inRange(bar.isec, m.nsec())) --m.secoes[bar.isec].nuti;
    ++m.secoes[s].nuti;
    bar.isec = s;
  }
  m.nbarsel = 0;
}

// ---------------------------------------------------------------- groups

bool canDeleteGroup(const Model& m, int k) {
  return k >= 2 && k <= m.ngrp() && m.grupos[k].nno <= 0 && m.grupos[k].nbar <= 0 &&
         !anyBarOfGroup(m, k);
}

int insertGroup(Model& m, const QString& nome) {
  m.grupos.append({nome, 0, 0});
  return m.ngrp();
}

void renameGroup(Model& m, int k, const QString& nome) {
  requireEntry(k, m.ngrp(), "group");
  m.grupos[k].nome = nome;
}

bool deleteGroup(Model& m, int d) {
  if (!canDeleteGroup(m, d)) return false;
  m.grupos.removeAt(d);
  for (int b = 1; b <= m.nbarras(); ++b)
    if (m.barras[b].igrp > d) --m.barras[b].igrp;
  return true;
}

void assignGroupToSelectedBars(Model& m, int g) {
  requireEntry(g, m.ngrp(), "group");
  for (int b = 1; b <= m.nbarras(); ++b) {
    TBar& bar = m.barras[b];
    if (!bar.sel) continue;
    bar.sel = false;
    if (bar.igrp == g) continue;
    if (inRange(bar.igrp, m.ngrp())) --m.grupos[bar.igrp].nbar;
    ++m.grupos[g].nbar;
    bar.igrp = g;
  }
  m.nbarsel = 0;
}

void selectGroupBars(Model& m, int g) {
  requireEntry(g, m.ngrp(), "group");
  for (int b = 1; b <= m.nbarras(); ++b) {
    TBar& bar = m.barras[b];
    if (bar.igrp == g && !bar.sel) {
      bar.sel = true;
      ++m.nbarsel;
    }
  }
}

// ---------------------------------------------------------------- load cases

bool canDeleteLoadCase(const Model& m, int k) {
  return k >= 2 && k <= m.ncarg() && m.carregamentos[k].nno <= 0 && m.carregamentos[k].nbar <= 0 &&
         !anyLoadOfCase(m, k);
}

int insertLoadCase(Model& m, const QString& nome) {
  m.carregamentos.append({nome, 0, 0});
  m.resizeLoads();
  return m.ncarg();
}

void renameLoadCase(Model& m, int k, const QString& nome) {
  requireEntry(k, m.ncarg(), "load case");
  m.carregamentos[k].nome = nome;
}

bool deleteLoadCase(Model& m, int d) {
  if (!canDeleteLoadCase(m, d)) return false;
  m.resizeLoads();
  for (auto& row : m.cargc.rows) row.erase(row.begin() + d);
  for (auto& row : m.cargd.rows) row.erase(row.begin() + d);
  m.carregamentos.removeAt(d);
  if (m.cargpp == d)
    m.cargpp = -1;
  else if (m.cargpp > d)
    --m.cargpp;
  return true;
}

void setSelfWeightCase(Model& m, int k, bool included) {
  requireEntry(k, m.ncarg(), "load case");
  if (included)
    m.cargpp = k;
  else if (m.cargpp == k)
    m.cargpp = -1;
}

// ---------------------------------------------------------------- selection

void clearBarSelection(Model& m) {
  for (int b = 1; b <= m.nbarras(); ++b) m.barras[b].sel = false;
  m.nbarsel = 0;
}

void clearNodeSelection(Model& m) {
  for (int n = 1; n <= m.nnos(); ++n) m.nos[n].sel = false;
  m.nnosel = 0;
}

}  // namespace framelab
