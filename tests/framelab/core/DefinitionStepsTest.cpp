// The steps of the definition dialogs without a window: runs of clicks and
// the state each one leaves. A state that offers "Editar" on material 1 or
// "Excluir" on a used section lets the user break the model; a confirmation
// that tests an edited name against the entry itself refuses every edit that
// keeps the name; a cancel that forgets the mode, or a confirm that acts with
// nothing pending, changes the table behind the user's back. Each run below
// carries the decisions out on a small model as the dialogs do, and checks
// the table, the current entry and the whole state after every click.
#include <gtest/gtest.h>

#include <vector>

#include "framelab/core/DefinitionEdits.h"
#include "framelab/core/DefinitionSteps.h"

namespace framelab {
namespace {

// Steel (material 1, used by section 1), concrete used by sections 2 and 3,
// timber used by nothing; section 2 has a bar, section 3 none.
Model smallModel() {
  Model m;
  m.resetToNew();
  m.nos.append({0, 0});
  m.nos.append({1, 0});
  TBar b;
  b.noi = 1;
  b.nof = 2;
  b.isec = 2;
  b.igrp = 1;
  b.tipel = 1;
  m.barras.append(b);
  m.materiais.append({QStringLiteral("Concreto"), 3e10, 2500, 0});
  m.materiais.append({QStringLiteral("Madeira"), 1e10, 600, 0});
  insertSection(m, QStringLiteral("Viga"), 2, 0.1, 0.002);
  insertSection(m, QStringLiteral("Caibro"), 2, 0.01, 1e-5);
  m.secoes[2].nuti = 1;
  return m;
}

// One click of a two-step dialog.
enum class Click { Row, Insert, Edit, Delete, Confirm, Cancel };

struct Step {
  Click click;
  int row = 0;         // Row: the list row chosen
  const char* name{};  // Confirm: the text of the name box
};

// What a step leaves.
struct Expect {
  TwoStepLook look;
  TwoStepMode mode;
  int current;
  int count;                                           // entries of the table
  TwoStepConfirm confirmed = TwoStepConfirm::Nothing;  // Confirm only
};

// The dialog's side of the machine: it holds the current entry, and carries
// out what "Confirmar" asks on the table.
struct Dialog {
  Model m = smallModel();
  TwoStepEdit steps;
  bool sections;
  int current = 1;
  TwoStepConfirm confirmed = TwoStepConfirm::Nothing;

  explicit Dialog(bool sectionsTable)
      : steps(sectionsTable ? kSectionsTable : kMaterialsTable), sections(sectionsTable) {}

  void apply(const Step& s) {
    switch (s.click) {
      case Click::Row:
        // The list is locked while an operation is pending.
        if (!steps.look(m, current).list) return;
        if (const int k = steps.entryOfRow(m, s.row)) current = k;
        steps.end();
        return;
      case Click::Insert:
        return steps.request(TwoStepMode::Insert);
      case Click::Edit:
        return steps.request(TwoStepMode::Edit);
      case Click::Delete:
        return steps.request(TwoStepMode::Delete);
      case Click::Cancel:
        return steps.end();
      case Click::Confirm:
        confirm(QString::fromUtf8(s.name));
        return;
    }
  }

  void confirm(const QString& name) {
    confirmed = steps.confirm(m, current, name);
    switch (confirmed) {
      case TwoStepConfirm::Nothing:
      case TwoStepConfirm::Refuse:
        return;
      case TwoStepConfirm::NameTaken:
        steps.request(steps.mode());
        return;
      case TwoStepConfirm::Cancel:
        steps.end();
        return;
      case TwoStepConfirm::Delete:
        ASSERT_TRUE(sections ? deleteSection(m, current) : deleteMaterial(m, current));
        current = 1;
        steps.end();
        return;
      case TwoStepConfirm::Store:
        if (steps.mode() == TwoStepMode::Insert)
          current = sections ? insertSection(m, name, 1, 1, 1) : insertMaterial(m, name, 1, 1);
        else if (sections)
          editSection(m, current, name, m.secoes[current].imat, 1, 1);
        else
          editMaterial(m, current, name, 1, 1);
        steps.end();
        return;
    }
  }

  int count() const { return sections ? m.nsec() : m.nmat(); }
};

// Idle looks by what the current entry allows, and the pending looks.
constexpr TwoStepLook kIdleFirst{true,  true,  false, false,
                                 false, false, false, TwoStepStatus::UseCount};
constexpr TwoStepLook kIdleUsed{true,  true,  true,  false,
                                false, false, false, TwoStepStatus::UseCount};
constexpr TwoStepLook kIdleFree{true,  true,  true,  true,
                                false, false, false, TwoStepStatus::UseCount};
constexpr TwoStepLook kInserting{false, false, false, false,
                                 true,  true,  true,  TwoStepStatus::Inserting};
constexpr TwoStepLook kEditing{false, false, false, false,
                               true,  true,  true,  TwoStepStatus::Editing};
constexpr TwoStepLook kDeleting{false, false, false, false,
                                true,  true,  false, TwoStepStatus::Deleting};

using M = TwoStepMode;
using C = TwoStepConfirm;

struct ClickRun {
  const char* what;
  bool sections;
  std::vector<std::pair<Step, Expect>> steps;
};

void play(const ClickRun& run) {
  SCOPED_TRACE(run.what);
  Dialog d(run.sections);
  int i = 0;
  for (const auto& [step, want] : run.steps) {
    SCOPED_TRACE(::testing::Message() << "step " << ++i);
    d.confirmed = C::Nothing;
    d.apply(step);
    EXPECT_EQ(d.steps.look(d.m, d.current), want.look);
    EXPECT_EQ(d.steps.mode(), want.mode);
    EXPECT_EQ(d.current, want.current);
    EXPECT_EQ(d.count(), want.count);
    EXPECT_EQ(d.confirmed, want.confirmed);
  }
}

TEST(TwoStepEditTest, theRulesOfferEditAndDeleteOnlyWhereTheyMayBeUsed) {
  const ClickRun runs[] = {
      {"materials",
       false,
       {{{Click::Row, 0}, {kIdleFirst, M::None, 1, 3}},
        {{Click::Row, 1}, {kIdleUsed, M::None, 2, 3}},
        {{Click::Row, 2}, {kIdleFree, M::None, 3, 3}},
        {{Click::Row, 3}, {kIdleFree, M::None, 3, 3}},  // past the list: nothing chosen
        {{Click::Row, -1}, {kIdleFree, M::None, 3, 3}}}},
      {"sections",
       true,
       {{{Click::Row, 0}, {kIdleFirst, M::None, 1, 3}},
        {{Click::Row, 1}, {kIdleUsed, M::None, 2, 3}},
        {{Click::Row, 2}, {kIdleFree, M::None, 3, 3}}}},
  };
  for (const ClickRun& r : runs) play(r);
}

TEST(TwoStepEditTest, runsOfClicksAndTheStatesTheyLeave) {
  const ClickRun runs[] = {
      {"an insert confirmed makes the new entry current, the mode kept",
       false,
       {{{Click::Insert}, {kInserting, M::Insert, 1, 3}},
        {{Click::Row, 2}, {kInserting, M::Insert, 1, 3}},  // the list is locked
        {{Click::Confirm, 0, "Aço "}, {kIdleFree, M::Insert, 4, 4, C::Store}}}},
      {"a name clash on insert starts the insert over",
       false,
       {{{Click::Insert}, {kInserting, M::Insert, 1, 3}},
        {{Click::Confirm, 0, "Madeira"}, {kInserting, M::Insert, 1, 3, C::NameTaken}},
        {{Click::Confirm, 0, "Madeira"}, {kInserting, M::Insert, 1, 3, C::NameTaken}},
        {{Click::Confirm, 0, "madeira"}, {kIdleFree, M::Insert, 4, 4, C::Store}}}},
      {"a name the data file cannot hold keeps the operation pending",
       true,
       {{{Click::Insert}, {kInserting, M::Insert, 1, 3}},
        {{Click::Confirm, 0, "Viga;2"}, {kInserting, M::Insert, 1, 3, C::Refuse}},
        {{Click::Cancel}, {kIdleFirst, M::Insert, 1, 3}}}},
      {"an edit may keep its own name but not take another's",
       false,
       {{{Click::Row, 1}, {kIdleUsed, M::None, 2, 3}},
        {{Click::Edit}, {kEditing, M::Edit, 2, 3}},
        {{Click::Confirm, 0, "Concreto"}, {kIdleUsed, M::Edit, 2, 3, C::Store}},
        {{Click::Edit}, {kEditing, M::Edit, 2, 3}},
        {{Click::Confirm, 0, "Aço"}, {kEditing, M::Edit, 2, 3, C::NameTaken}},
        {{Click::Cancel}, {kIdleUsed, M::Edit, 2, 3}}}},
      {"a deletion makes entry 1 current",
       true,
       {{{Click::Row, 2}, {kIdleFree, M::None, 3, 3}},
        {{Click::Delete}, {kDeleting, M::Delete, 3, 3}},
        {{Click::Confirm, 0, "Caibro"}, {kIdleFirst, M::Delete, 1, 2, C::Delete}}}},
      {"a cancelled deletion keeps the entry and the mode",
       false,
       {{{Click::Row, 2}, {kIdleFree, M::None, 3, 3}},
        {{Click::Delete}, {kDeleting, M::Delete, 3, 3}},
        {{Click::Cancel}, {kIdleFree, M::Delete, 3, 3}},
        {{Click::Confirm, 0, "x"}, {kIdleFree, M::Delete, 3, 3, C::Nothing}}}},
      {"requests that their buttons would not offer cancel on confirmation",
       true,
       {{{Click::Edit}, {kEditing, M::Edit, 1, 3}},
        {{Click::Confirm, 0, "Nova"}, {kIdleFirst, M::Edit, 1, 3, C::Cancel}},
        {{Click::Row, 1}, {kIdleUsed, M::Edit, 2, 3}},
        {{Click::Delete}, {kDeleting, M::Delete, 2, 3}},
        {{Click::Confirm, 0, "Viga"}, {kIdleUsed, M::Delete, 2, 3, C::Cancel}}}},
      {"nothing pending: confirmation does nothing",
       false,
       {{{Click::Confirm, 0, "Nova"}, {kIdleFirst, M::None, 1, 3, C::Nothing}},
        {{Click::Insert}, {kInserting, M::Insert, 1, 3}},
        {{Click::Confirm, 0, "Nova"}, {kIdleFree, M::Insert, 4, 4, C::Store}},
        {{Click::Confirm, 0, "Outra"}, {kIdleFree, M::Insert, 4, 4, C::Nothing}}}},
  };
  for (const ClickRun& r : runs) play(r);
}

TEST(TwoStepEditTest, aResetForgetsTheModeAndWhatWasPending) {
  TwoStepEdit steps(kMaterialsTable);
  steps.request(TwoStepMode::Edit);
  steps.reset();
  EXPECT_EQ(steps.mode(), TwoStepMode::None);
  EXPECT_FALSE(steps.pending());
}

// The proposed name follows the count, so after a deletion it can be the
// name of a later entry, which the confirmation then refuses.
TEST(TwoStepEditTest, theProposedNameFollowsTheCount) {
  Model m = smallModel();
  const TwoStepEdit materials(kMaterialsTable), sections(kSectionsTable);
  EXPECT_EQ(materials.proposedName(m), QStringLiteral("Material 4"));
  EXPECT_EQ(sections.proposedName(m), QStringLiteral("Seção 4"));
  insertMaterial(m, QStringLiteral("Material 4"), 1, 1);
  ASSERT_TRUE(deleteMaterial(m, 3));
  EXPECT_EQ(materials.proposedName(m), QStringLiteral("Material 4"));
  TwoStepEdit steps(kMaterialsTable);
  steps.request(TwoStepMode::Insert);
  EXPECT_EQ(steps.confirm(m, 1, steps.proposedName(m)), TwoStepConfirm::NameTaken);
}

TEST(TwoStepEditTest, theIdleStatusCountsTheUsersOfTheEntry) {
  const Model m = smallModel();
  EXPECT_EQ(kMaterialsTable.uses(m, 1), 1);
  EXPECT_EQ(kSectionsTable.uses(m, 2), 1);
  EXPECT_EQ(kSectionsTable.uses(m, 3), 0);
  EXPECT_EQ(kSectionsTable.name(m, 3), QStringLiteral("Caibro"));
}

TEST(NameCheckTest, aNameIsRefusedBeforeItIsComparedAndComparedExactly) {
  const Model m = smallModel();
  const struct {
    const char* name;
    int except;
    NameCheck check;
  } rows[] = {
      {"Madeira", 0, NameCheck::Taken},       {"Madeira", 3, NameCheck::Fits},
      {"Madeira", 2, NameCheck::Taken},       {"madeira", 0, NameCheck::Fits},
      {"Madeira ", 0, NameCheck::Fits},       {"", 0, NameCheck::Fits},
      {"Madeira;", 0, NameCheck::Unwritable}, {"Łódź", 0, NameCheck::Unwritable},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(checkName(m.materiais, QString::fromUtf8(r.name), r.except), r.check);
  }
}

TEST(GroupsLookTest, eachPurposeOffersItsOwnButtons) {
  const struct {
    GroupPurpose purpose;
    bool deletable;
    GroupsLook look;
  } rows[] = {
      {GroupPurpose::Define, true, {true, true, true, false, false}},
      {GroupPurpose::Define, false, {true, true, false, false, false}},
      {GroupPurpose::Assign, true, {false, false, false, true, false}},
      {GroupPurpose::Select, true, {false, false, false, false, true}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.purpose));
    EXPECT_EQ(groupsLook(r.purpose, r.deletable), r.look);
  }
}

}  // namespace
}  // namespace framelab
