/*
 * Builds the rule records of the materials and sections tables and drives the two-step edit state
 * over either of them. request sets the mode and the pending flag, look turns those two into
 * enabled controls and a status, and confirm checks the rules and the typed name against the model
 * again before telling the dialog what to do. The Rules template turns a Model member pointer into
 * the plain function pointers a TwoStepTable holds. An edit keeps a pointer to its table, which
 * must outlive it.
 */
#include "framelab/core/DefinitionSteps.h"

namespace framelab {

namespace {

// The plain parts of a table's rules, read through its member of the model.
template <class T, Table<T> Model::*table>
struct Rules {
  static int count(const Model& m) { return (m.*table).count(); }
  static const QString& name(const Model& m, int k) { return (m.*table)[k].nome; }
  // The table's entries must have nome and nuti members.
  static int uses(const Model& m, int k) { return (m.*table)[k].nuti; }
  static NameCheck check(const Model& m, const QString& name, int except) {
    return checkName(m.*table, name, except);
  }
  static TwoStepTable with(const QString& namePrefix, bool (*canEdit)(const Model&, int),
                           bool (*canDelete)(const Model&, int)) {
    // The values are listed in the order of TwoStepTable's fields.
    return {namePrefix, count, name, uses, canEdit, canDelete, check};
  }
};

}  // namespace

const TwoStepTable kMaterialsTable = Rules<TMat, &Model::materiais>::with(
    QStringLiteral("Material "), canEditMaterial, canDeleteMaterial);
const TwoStepTable kSectionsTable =
    Rules<TSec, &Model::secoes>::with(QStringLiteral("Seção "), canEditSection, canDeleteSection);

void TwoStepEdit::reset() {
  mode_ = TwoStepMode::None;
  pending_ = false;
}

void TwoStepEdit::request(TwoStepMode mode) {
  mode_ = mode;
  // Requesting None leaves nothing pending.
  pending_ = mode != TwoStepMode::None;
}

// The rules are asked again rather than trusted to the enabled buttons: a
// request made while its button was disabled cancels instead of editing
// entry 1 or deleting an entry in use.
TwoStepConfirm TwoStepEdit::confirm(const Model& m, int current, const QString& name) const {
  // After end() the mode is kept but pending is false, so confirming again does nothing.
  if (!pending_) return TwoStepConfirm::Nothing;
  switch (mode_) {
    case TwoStepMode::Delete:
      return table_->canDelete(m, current) ? TwoStepConfirm::Delete : TwoStepConfirm::Cancel;
    case TwoStepMode::Edit:
      if (!table_->canEdit(m, current)) return TwoStepConfirm::Cancel;
      // An edit falls through to the name check with except = current, so material 3 keeping its
      // own name "Aço" passes, while typing material 2's name gives NameTaken.
      [[fallthrough]];
    case TwoStepMode::Insert:
      switch (table_->checkName(m, name, mode_ == TwoStepMode::Edit ? current : 0)) {
        case NameCheck::Unwritable:
          return TwoStepConfirm::Refuse;
        case NameCheck::Taken:
          return TwoStepConfirm::NameTaken;
        case NameCheck::Fits:
          return TwoStepConfirm::Store;
      }
      break;
    case TwoStepMode::None:
      break;
  }
  return TwoStepConfirm::Nothing;
}

TwoStepLook TwoStepEdit::look(const Model& m, int current) const {
  // While idle, the list and "Inserir" are always enabled, editing and deleting follow the rules
  // for the current entry, and the boxes are read-only.
  if (!pending_)
    return {true,  true,  table_->canEdit(m, current), table_->canDelete(m, current), false,
            false, false, TwoStepStatus::UseCount};
  switch (mode_) {
    case TwoStepMode::Insert:
      return {false, false, false, false, true, true, true, TwoStepStatus::Inserting};
    case TwoStepMode::Edit:
      return {false, false, false, false, true, true, true, TwoStepStatus::Editing};
    default:
      // A pending deletion locks everything but "Confirmar" and "Cancelar" and leaves the boxes
      // read-only, since no values are typed.
      return {false, false, false, false, true, true, false, TwoStepStatus::Deleting};
  }
}

QString TwoStepEdit::proposedName(const Model& m) const {
  // With 4 materials this gives "Material 5".
  return table_->namePrefix + QString::number(table_->count(m) + 1);
}

int TwoStepEdit::entryOfRow(const Model& m, int row) const {
  // Rows count from 0: row 0 names entry 1, and a row equal to the count names none.
  return row >= 0 && row < table_->count(m) ? row + 1 : 0;
}

GroupsLook groupsLook(GroupPurpose purpose, bool deletable) {
  switch (purpose) {
    case GroupPurpose::Assign:
      return {false, false, false, true, false};
    case GroupPurpose::Select:
      return {false, false, false, false, true};
    case GroupPurpose::Define:
      break;
  }
  // Only the Define purpose offers typing, and its deletion follows the rule result passed in.
  return {true, true, deletable, false, false};
}

}  // namespace framelab
