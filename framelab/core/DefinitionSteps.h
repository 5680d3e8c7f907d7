#pragma once

// The steps the definition dialogs take between a click and a table edit:
// which controls each state offers, what "Confirmar" does in each mode and
// what "Cancelar" leaves. The dialogs carry these decisions out on their
// controls, so the materials and sections dialogs, which share one two-step
// machine, cannot drift apart, and the groups dialog offers its buttons by
// one table of purposes.
#include <QString>

#include "framelab/core/DefinitionEdits.h"
#include "framelab/core/Model.h"

namespace framelab {

// ---- the two-step dialogs (materials, sections)

// The operation requested last (`modomat`, `modosec`): none after a reset,
// and kept after it is confirmed or cancelled.
enum class TwoStepMode { None = 0, Insert = 1, Edit = 2, Delete = 3 };

// What the status line shows: the use count of the current entry while
// nothing is pending, else the pending operation.
enum class TwoStepStatus { UseCount, Inserting, Editing, Deleting };

// The enabled state of the list and of "Inserir", "Editar", "Excluir",
// "Confirmar" and "Cancelar"; whether the data boxes take typing; the status.
struct TwoStepLook {
  bool list, ins, ed, excl, conf, can;
  bool editable;
  TwoStepStatus status;
  friend bool operator==(const TwoStepLook&, const TwoStepLook&) = default;
};

// What "Confirmar" asks of the dialog.
enum class TwoStepConfirm {
  Nothing,    // no operation pending
  Cancel,     // the current entry may not be changed that way: as "Cancelar"
  Refuse,     // the data file cannot hold the typed name: say why, still pending
  NameTaken,  // another entry has the name: say so, show the entry, start over
  Delete,     // remove the current entry; entry 1 becomes current
  Store,      // read the boxes and insert the entry or store the edit
};

// The rules of the table a two-step dialog changes.
struct TwoStepTable {
  QString namePrefix;  // of the name proposed for a new entry
  int (*count)(const Model&);
  const QString& (*name)(const Model&, int k);
  int (*uses)(const Model&, int k);  // shown in the idle status line
  bool (*canEdit)(const Model&, int k);
  bool (*canDelete)(const Model&, int k);
  NameCheck (*checkName)(const Model&, const QString& name, int except);
};

extern const TwoStepTable kMaterialsTable;
extern const TwoStepTable kSectionsTable;

// Insert, edit or delete in two steps: the operation is requested, then
// confirmed or cancelled. While one is pending the list and the three
// requests are locked, so the current entry cannot change under it; the
// dialog keeps the current entry and passes it in.
class TwoStepEdit {
 public:
  explicit TwoStepEdit(const TwoStepTable& table) : table_(&table) {}

  const TwoStepTable& table() const { return *table_; }
  TwoStepMode mode() const { return mode_; }
  bool pending() const { return pending_; }

  // A new model: nothing requested, nothing pending.
  void reset();
  // "Inserir", "Editar" or "Excluir" (a request again restarts it).
  void request(TwoStepMode mode);
  // The pending operation carried out or cancelled: nothing pending, the
  // mode kept.
  void end() { pending_ = false; }

  TwoStepConfirm confirm(const Model& m, int current, const QString& name) const;
  TwoStepLook look(const Model& m, int current) const;
  // "Material " or "Seção " followed by the number the new entry would get;
  // it may be taken when a deletion left a later entry with that name.
  QString proposedName(const Model& m) const;
  // The entry a list row names; 0 when it names none.
  int entryOfRow(const Model& m, int row) const;

 private:
  const TwoStepTable* table_;
  TwoStepMode mode_ = TwoStepMode::None;
  bool pending_ = false;
};

// ---- the groups dialog

// What the groups dialog is shown for (`modogrp`), set by the command that
// shows it: defining groups, giving the current group to the selected bars,
// or selecting the bars of the current group.
enum class GroupPurpose { Define = 0, Assign = 1, Select = 2 };

// The name box taking typing; the enabled state of "Inserir" and "Renomear",
// "Excluir", "Atribuir" and "Selecionar".
struct GroupsLook {
  bool editable, insRen, excl, atrib, sel;
  friend bool operator==(const GroupsLook&, const GroupsLook&) = default;
};

// `deletable`: the current group passes the deletion rule.
GroupsLook groupsLook(GroupPurpose purpose, bool deletable);

}  // namespace framelab
