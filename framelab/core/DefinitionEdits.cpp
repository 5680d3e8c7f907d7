/*
 * Applies edits to the model's material, section, group and load-case tables and assigns entries
 * to the selected bars, keeping every usage counter (nuti, nbar) and numeric reference (imat,
 * isec, igrp, cargpp) consistent with the tables. A deletion first passes its can-delete rule,
 * which checks both the stored counter and a scan of the references, then removes the entry and
 * lowers the references above it. Insertions append at the end, so existing numbers never move.
 * The can-rules keep entry 1 out of reach, while the edit functions check only that their numbers
 * exist, throwing before any field changes.
 */
#include "framelab/core/DefinitionEdits.h"

#include <stdexcept>
#include <string>

#include "framelab/core/FrameFile.h"

namespace framelab {

namespace {

// A number that must name an existing entry; checked before anything changes.
void requireEntry(int k, int count, const char* what) {
  // For example, k = 0 in a table of 3 throws "material 0 does not exist".
  if (k < 1 || k > count)
    throw std::out_of_range(std::string(what) + " " + std::to_string(k) + " does not exist");
}

// Used before a counter is lowered, so a stored reference that names no entry (0, or past the end)
// takes a use from no entry.
bool inRange(int k, int count) {
  return k >= 1 && k <= count;
}

// A counter read from a data file may say 0 while a reference is still
// there; deleting the entry would then turn that reference into another
// entry's (or into none). Both must say unused.
template <class T>
bool anyRefers(const Table<T>& table, int T::*ref, int k) {
  for (int i = 1; i <= table.count(); ++i)
    if (table[i].*ref == k) return true;
  return false;
}

// After entry d of the referred table is removed, every reference above it
// moves down with its entry.
template <class T>
void lowerAbove(Table<T>& table, int T::*ref, int d) {
  // Deleting section 3 of 5 turns a bar's isec 4 into 3 and 5 into 4; no bar still holds 3, since
  // the can-delete rule found none.
  for (int i = 1; i <= table.count(); ++i)
    if (table[i].*ref > d) --(table[i].*ref);
}

// Gives entry k of the table to every selected bar and clears their
// selection; one use moves from a bar's old entry to k.
template <class T>
void assignToSelectedBars(Model& m, int TBar::*ref, Table<T>& table, int T::*uses, int k) {
  for (int b = 1; b <= m.nbarras(); ++b) {
    TBar& bar = m.barras[b];
    // Every bar is visited rather than nbarsel of them, so a stale nbarsel cannot stop the loop
    // early.
    if (!bar.sel) continue;
    bar.sel = false;
    int& old = bar.*ref;
    // A bar already on k is still deselected, but no counter moves.
    if (old == k) continue;
    if (inRange(old, table.count())) --(table[old].*uses);
    ++(table[k].*uses);
    old = k;
  }
  // Every selected bar was just deselected, so the count is 0 whatever it said before.
  m.nbarsel = 0;
}

bool anyLoadOfCase(const Model& m, int c) {
  // The actual loads are checked because a case's own nno and nbar counters may say 0 while loads
  // of it remain.
  for (int n = 1; n <= m.nnos(); ++n)
    if (!m.nodalLoad(n, c).isZero()) return true;
  for (int b = 1; b <= m.nbarras(); ++b)
    if (m.barLoad(b, c) != 0) return true;
  return false;
}

}  // namespace

QString nameFault(const QString& name) {
  // The first fault found is the one reported: separators and control characters, then the code
  // page, then the length, which counts UTF-16 units.
  for (const QChar c : name)
    if (c == QLatin1Char(';') || c.unicode() < 0x20 || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
      return QStringLiteral(
          "O nome não pode conter ponto e vírgula (;), quebra de linha ou caractere de controle.");
  const QString outside = firstCharacterOutsideCp1252(name);
  if (!outside.isEmpty())
    return QStringLiteral(
               "O nome não pode conter o caractere %1, que o arquivo de dados não "
               "guarda.")
        .arg(outside);
  if (name.size() > kMaxNameLength)
    return QStringLiteral("O nome não pode ter mais de %1 caracteres.").arg(kMaxNameLength);
  return {};
}

// ---------------------------------------------------------------- materials

bool canEditMaterial(const Model& m, int k) {
  return k >= 2 && k <= m.nmat();
}

bool canDeleteMaterial(const Model& m, int k) {
  // The counter alone is not trusted; sections are scanned for imat == k as well.
  return canEditMaterial(m, k) && m.materiais[k].nuti == 0 && !anyRefers(m.secoes, &TSec::imat, k);
}

int insertMaterial(Model& m, const QString& nome, double els, double pesp) {
  // The new material is used by no section; its number is the new count. The name is stored as
  // given, and nothing here checks it.
  m.materiais.append({nome, els, pesp, 0});
  return m.nmat();
}

void editMaterial(Model& m, int k, const QString& nome, double els, double pesp) {
  // Only existence is checked here, not canEditMaterial; the usage counter is left as it is.
  requireEntry(k, m.nmat(), "material");
  TMat& mat = m.materiais[k];
  mat.nome = nome;
  mat.els = els;
  mat.pesp = pesp;
}

bool deleteMaterial(Model& m, int d) {
  if (!canDeleteMaterial(m, d)) return false;
  m.materiais.removeAt(d);
  lowerAbove(m.secoes, &TSec::imat, d);
  return true;
}

// ---------------------------------------------------------------- sections

bool canEditSection(const Model& m, int k) {
  return k >= 2 && k <= m.nsec();
}

bool canDeleteSection(const Model& m, int k) {
  return canEditSection(m, k) && m.secoes[k].nuti == 0 && !anyRefers(m.barras, &TBar::isec, k);
}

int insertSection(Model& m, const QString& nome, int imat, double are, double ine) {
  // Checked before the append, so an unknown material throws with no section added.
  requireEntry(imat, m.nmat(), "material");
  m.secoes.append({nome, imat, 0, are, ine});
  ++m.materiais[imat].nuti;
  return m.nsec();
}

void editSection(Model& m, int k, const QString& nome, int imat, double are, double ine) {
  // Both numbers are checked before any field is written, so a throw leaves the section whole.
  requireEntry(k, m.nsec(), "section");
  requireEntry(imat, m.nmat(), "material");
  TSec& s = m.secoes[k];
  s.nome = nome;
  s.are = are;
  s.ine = ine;
  // The counters move only on a real change of material; an old number outside the table lowers
  // none.
  if (imat != s.imat) {
    if (inRange(s.imat, m.nmat())) --m.materiais[s.imat].nuti;
    ++m.materiais[imat].nuti;
    s.imat = imat;
  }
}

bool deleteSection(Model& m, int d) {
  if (!canDeleteSection(m, d)) return false;
  // Read before removeAt, after which the entry is gone.
  const int imat = m.secoes[d].imat;
  if (inRange(imat, m.nmat())) --m.materiais[imat].nuti;
  m.secoes.removeAt(d);
  lowerAbove(m.barras, &TBar::isec, d);
  return true;
}

void assignSectionToSelectedBars(Model& m, int s) {
  requireEntry(s, m.nsec(), "section");
  assignToSelectedBars(m, &TBar::isec, m.secoes, &TSec::nuti, s);
}

// ---------------------------------------------------------------- groups

bool canDeleteGroup(const Model& m, int k) {
  // A negative counter counts as unused. Only the bars' igrp is scanned.
  return k >= 2 && k <= m.ngrp() && m.grupos[k].nno <= 0 && m.grupos[k].nbar <= 0 &&
         !anyRefers(m.barras, &TBar::igrp, k);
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
  lowerAbove(m.barras, &TBar::igrp, d);
  return true;
}

void assignGroupToSelectedBars(Model& m, int g) {
  requireEntry(g, m.ngrp(), "group");
  assignToSelectedBars(m, &TBar::igrp, m.grupos, &TGrp::nbar, g);
}

void selectGroupBars(Model& m, int g) {
  requireEntry(g, m.ngrp(), "group");
  // Bars already selected are not counted again, so nbarsel stays the number of selected bars; the
  // selection of other bars is kept.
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
  // Called after the append, so the load tables gain the new case's column.
  m.resizeLoads();
  return m.ncarg();
}

void renameLoadCase(Model& m, int k, const QString& nome) {
  requireEntry(k, m.ncarg(), "load case");
  m.carregamentos[k].nome = nome;
}

bool deleteLoadCase(Model& m, int d) {
  if (!canDeleteLoadCase(m, d)) return false;
  // Called while case d is still counted, before its column is erased.
  m.resizeLoads();
  // The erase moves each later column down by one, matching the case numbers that move down with
  // removeAt.
  for (auto& row : m.cargc.rows) row.erase(row.begin() + d);
  for (auto& row : m.cargd.rows) row.erase(row.begin() + d);
  m.carregamentos.removeAt(d);
  // With the self weight on case 4, deleting case 2 moves it to case 3; deleting case 4 itself
  // leaves -1, no case.
  if (m.cargpp == d)
    m.cargpp = -1;
  else if (m.cargpp > d)
    --m.cargpp;
  return true;
}

void setSelfWeightCase(Model& m, int k, bool included) {
  requireEntry(k, m.ncarg(), "load case");
  // Only one case can hold the self weight, so ticking case k takes it off any other; unticking a
  // case that does not hold it changes nothing.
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
