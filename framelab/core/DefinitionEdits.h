#pragma once

// The edits of the four definition tables (materials, sections, groups, load
// cases) and their assignment to the selected bars, as plain operations on
// the model. The dialogs read their boxes, convert every number first, and
// then call one of these; each one keeps every reference and usage counter
// in step, so a table is never left half changed.
#include <QString>

#include "framelab/core/Model.h"

namespace framelab {

// ---- names

// The longest name the dialogs take, in characters, as long as a drawing's
// layer names may be. The data file holds names of any length and its
// reader takes them: such a name is kept, never typed anew.
inline constexpr int kMaxNameLength = 255;

// Why the data file cannot hold `name`, as the dialogs say it; empty when it
// can. A ';' ends a field there, a line break ends a line and character 26
// the whole file, so a name holding one of them (or any other control
// character) would make the file unreadable; a character outside code page
// 1252 would be written as "?", so that two names could become one; and a
// name typed is at most kMaxNameLength characters long.
QString nameFault(const QString& name);
inline bool nameFitsDataFile(const QString& name) {
  return nameFault(name).isEmpty();
}

// The first entry of the table, from 1 on and other than `except`, whose name
// is exactly `name` (same length and characters: letter case and blanks
// count, nothing trimmed); 0 when there is none.
template <class T>
int findName(const Table<T>& table, const QString& name, int except = 0) {
  for (int k = 1; k <= table.count(); ++k)
    if (k != except && table[k].nome == name) return k;
  return 0;
}

// Whether a name typed for a new entry (except 0) or for entry `except` may
// be stored: the data file must hold it, and no other entry may have it.
// Entry `except` may keep its own name as it is, whatever its length: a long
// name read from a file does not stop the edit of the entry's values.
enum class NameCheck { Fits, Unwritable, Taken };
template <class T>
NameCheck checkName(const Table<T>& table, const QString& name, int except = 0) {
  const bool kept = except >= 1 && except <= table.count() && table[except].nome == name;
  if (!kept && !nameFitsDataFile(name)) return NameCheck::Unwritable;
  return findName(table, name, except) != 0 ? NameCheck::Taken : NameCheck::Fits;
}

// ---- materials

// Entry 1 is neither edited nor deleted; a material is deleted only while no
// section uses it.
bool canEditMaterial(const Model& m, int k);
bool canDeleteMaterial(const Model& m, int k);
// Appends a material used by no section; returns its number.
int insertMaterial(Model& m, const QString& nome, double els, double pesp);
void editMaterial(Model& m, int k, const QString& nome, double els, double pesp);
// Removes material d and lowers every section's material number above d, so
// each section keeps its material. False, and nothing changed, when the
// material may not be deleted.
bool deleteMaterial(Model& m, int d);

// ---- sections

bool canEditSection(const Model& m, int k);
bool canDeleteSection(const Model& m, int k);
// Appends a section of material imat used by no bar; the material counts one
// more section. Returns its number.
int insertSection(Model& m, const QString& nome, int imat, double are, double ine);
// A change of material moves one use from the old material to the new one.
void editSection(Model& m, int k, const QString& nome, int imat, double are, double ine);
// Removes section d (its material counts one section less) and lowers every
// bar's section number above d. False, and nothing changed, when the section
// may not be deleted.
bool deleteSection(Model& m, int d);
// Gives section s to every selected bar and clears their selection; the
// counters of the old and new sections follow.
void assignSectionToSelectedBars(Model& m, int s);

// ---- groups

// Group 1 is never deleted; another group only while no bar and no node is
// counted in it.
bool canDeleteGroup(const Model& m, int k);
int insertGroup(Model& m, const QString& nome);
void renameGroup(Model& m, int k, const QString& nome);
// Removes group d and lowers every bar's group number above d.
bool deleteGroup(Model& m, int d);
void assignGroupToSelectedBars(Model& m, int g);
// Adds the bars of group g to the selection (each bar counted once).
void selectGroupBars(Model& m, int g);

// ---- load cases

// Case 1 is never deleted; another case only while no node and no bar carries
// a load of it.
bool canDeleteLoadCase(const Model& m, int k);
// Appends a case with no loads: both load tables get a zero column.
int insertLoadCase(Model& m, const QString& nome);
void renameLoadCase(Model& m, int k, const QString& nome);
// Removes case d with its column of both load tables; the loads of the later
// cases move down with their case and the self weight stays with its case
// (none when it was case d).
bool deleteLoadCase(Model& m, int d);
// The self weight moves to case k when it is ticked; unticking the case that
// carries it leaves no case with self weight.
void setSelfWeightCase(Model& m, int k, bool included);

// ---- selection

// The selected bars or nodes deselected, their count 0.
void clearBarSelection(Model& m);
void clearNodeSelection(Model& m);

}  // namespace framelab
