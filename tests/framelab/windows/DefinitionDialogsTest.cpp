// The materials, sections, groups and load-cases dialogs driven through
// their controls. A button left enabled in the wrong state lets the user
// edit material 1 or delete a used section; a list of another window left
// behind by an edit shows a case or material that is not the one it names;
// a confirmation that stores part of an entry before a bad number stops it
// leaves an entry the lists do not show. So the states are checked as whole
// rows of enabled controls, and every edit checks the lists of the other
// windows as well as the tables.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <functional>
#include <string>

#include "AnalysisTestModels.h"
#include "ProgramFixture.h"
#include "framelab/core/DefinitionEdits.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/NodeWindow.h"
#include "framelab/windows/SectionsDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

using testmodels::Frame;

// Three bars in a row; the model's dialogs listing what it holds.
Model threeBars() {
  // The first argument becomes material 1's modulus (the insert test sees it as 21000000000) and
  // the third section 1's inertia (the sections test expects 1.051e-06 kept from it).
  Frame f(2.1e10, 0.00108, 1.051e-06);
  // Self weight starts in case 1, so the load-case tests can check that inserting and deleting
  // other cases leave it where it is.
  f.m.cargpp = 1;
  // Four nodes at x = 0..3 on one line; only the first gets 3 as its third argument, the value the
  // other test's beam fixed at both ends gives each of its ends.
  for (int i = 0; i < 4; ++i) f.node(i, 0, i == 0 ? 3 : 0);
  // Bars and nodes are numbered from 1: bar i joins node i to node i + 1, giving bars 1, 2 and 3.
  for (int i = 1; i <= 3; ++i) f.bar(i, i + 1);
  return f.m;
}

// The one message for a name holding a semicolon, a line break or a control character; the
// materials, groups and load-case tests all compare against it.
const QString kRefusedName = QStringLiteral(
    "O nome não pode conter ponto e vírgula (;), quebra de linha ou caractere de controle.");

// Each test starts from the three-bar model with every dialog showing it.
class DefinitionDialogsTest : public ProgramTest {
 protected:
  void SetUp() override {
    // The program fixture runs first, so the dialogs exist when useModel refreshes them.
    ProgramTest::SetUp();
    useModel(threeBars());
  }
  // The model as the reader leaves it: every dialog refreshed.
  static void useModel(const Model& m) {
    // The model is assigned before any refresh, since each dialog's refresh fills its lists from
    // FBase->model.
    FBase->model = m;
    FMat->RefreshMaterials();
    FSec->RefreshSections();
    FGrup->RefreshGroups();
    FDcarg->RefreshLoadCases();
    FCargc->RefreshNodalLoads();
    FCargd->RefreshBarLoads();
    FPropr->RefreshDisplayOptions();
    FNo->RefreshNodeDialog();
    FBar->RefreshBarDialog();
    // Called last, after every dialog already holds the new model.
    FBase->EnterModelState();
  }
  static void click(QPushButton* b) { plat::clickButton(b); }
};

// ---------------------------------------------------------------- materials

// Enabled state of list, Inserir, Editar, Excluir, Confirmar, Cancelar; the
// boxes' look; the status text.
struct TwoStepState {
  // Order of the enabled flags: list, Inserir, Editar, Excluir, Confirmar, Cancelar.
  bool list, ins, ed, excl, conf, can;
  // True when the three text boxes can be typed in, i.e. not read-only.
  bool editable;
  QString status;
};

// Checks a whole row at once, so a single wrong button fails with the row's SCOPED_TRACE naming
// the step.
void expectMaterialsState(const TwoStepState& s) {
  EXPECT_EQ(FMat->ListBoxMat->isEnabled(), s.list);
  EXPECT_EQ(FMat->BitBtnIns->isEnabled(), s.ins);
  EXPECT_EQ(FMat->BitBtnEd->isEnabled(), s.ed);
  EXPECT_EQ(FMat->BitBtnExcl->isEnabled(), s.excl);
  EXPECT_EQ(FMat->BitBtnConf->isEnabled(), s.conf);
  EXPECT_EQ(FMat->BitBtnCan->isEnabled(), s.can);
  for (QLineEdit* e : {FMat->EditNom, FMat->EditEls, FMat->EditPesp})
    EXPECT_EQ(e->isReadOnly(), !s.editable) << e->objectName().toStdString();
  EXPECT_EQ(FMat->StatusBarMat->panelText(0), s.status);
}

TEST_F(DefinitionDialogsTest, theMaterialsDialogStates) {
  // Materials 2 and 3 are appended; the fourth value is each one's use counter, zero here.
  model().materiais.append({QStringLiteral("Concreto"), 3e10, 2500, 0});
  model().materiais.append({QStringLiteral("Madeira"), 1e10, 600, 0});
  // Section 2 gives 2 as its second value, and material 2's counter is set to 1 to match, so
  // material 2 is the used one.
  model().secoes.append({QStringLiteral("Viga"), 2, 0, 0.1, 0.002});
  // Material 1 is already used once by section 1, so its status reads 1 from the start.
  model().materiais[2].nuti = 1;
  FMat->RefreshMaterials();
  FBase->MMMateriaisClick();

  const QString used = QStringLiteral("No. de seções que utilizam este material = ");
  const struct {
    const char* what;
    std::function<void()> act;
    TwoStepState state;
  } rows[] = {
      {"material 1", [] {}, {true, true, false, false, false, false, false, used + "1"}},
      {"a used material",
       [] { FMat->ListBoxMat->setCurrentRow(1); },
       {true, true, true, false, false, false, false, used + "1"}},
      {"an unused material",
       [] { FMat->ListBoxMat->setCurrentRow(2); },
       {true, true, true, true, false, false, false, used + "0"}},
      {"insert pending",
       [] { click(FMat->BitBtnIns); },
       {false, false, false, false, true, true, true, "Inserindo novo material..."}},
      {"cancelled",
       [] { click(FMat->BitBtnCan); },
       {true, true, true, true, false, false, false, used + "0"}},
      {"edit pending",
       [] { click(FMat->BitBtnEd); },
       {false, false, false, false, true, true, true, "Editando material..."}},
      {"cancelled again",
       [] { click(FMat->BitBtnCan); },
       {true, true, true, true, false, false, false, used + "0"}},
      {"delete pending",
       [] { click(FMat->BitBtnExcl); },
       {false, false, false, false, true, true, false, "Excluindo material..."}},
      {"deleted: material 1 current",
       [] { click(FMat->BitBtnConf); },
       {true, true, false, false, false, false, false, used + "1"}},
  };
  // The rows run in order on one dialog, each step starting from the state the previous one left.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    r.act();
    expectMaterialsState(r.state);
  }
  // Only material 3, the unused one, was deleted; afterwards material 1 is current again.
  EXPECT_EQ(model().nmat(), 2);
}

TEST_F(DefinitionDialogsTest, insertingAMaterialProposesANameAndListsItInTheSectionsDialog) {
  FBase->MMMateriaisClick();
  // The proposed name is "Material " followed by the count plus one, here 1 + 1 = 2; the number
  // boxes keep the values of the material shown.
  click(FMat->BitBtnIns);
  EXPECT_EQ(FMat->EditNom->text(), QStringLiteral("Material 2"));
  EXPECT_EQ(FMat->EditEls->text(), QStringLiteral("21000000000")) << "the shown material's values";
  FMat->EditEls->setText(QStringLiteral("3e10"));
  FMat->EditPesp->setText(QStringLiteral("2500.5"));
  click(FMat->BitBtnConf);

  ASSERT_EQ(model().nmat(), 2);
  EXPECT_EQ(model().materiais[2].nome, QStringLiteral("Material 2"));
  EXPECT_DOUBLE_EQ(model().materiais[2].els, 3e10);
  EXPECT_DOUBLE_EQ(model().materiais[2].pesp, 2500.5);
  EXPECT_EQ(model().materiais[2].nuti, 0);
  EXPECT_EQ(FMat->matatual, 2);
  EXPECT_EQ(FMat->ListBoxMat->currentRow(), 1);
  // After confirmation the modulus box is rewritten from the stored value, so "3e10" reads back as
  // 30000000000.
  EXPECT_EQ(FMat->EditEls->text(), QStringLiteral("30000000000"));
  // The sections dialog's material list gains the new name without being refreshed by the test.
  EXPECT_EQ(itemsOf(FSec->ComboBoxMat), (QStringList{"Aço", "Material 2"}));
  EXPECT_TRUE(FMat->BitBtnExcl->isEnabled());
}

TEST_F(DefinitionDialogsTest, materialNamesMustDifferExactlyAndBeWritable) {
  FBase->MMMateriaisClick();
  // Rows run in order, so the second exact "Aço" clashes again after the near-duplicates were
  // stored.
  const struct {
    const char* name;
    bool stored;
    const char* message;
  } rows[] = {
      {"Aço", false, "Nome de material já existente!"},
      {"aço", true, nullptr},
      {"Aço ", true, nullptr},
      {"Aço", false, "Nome de material já existente!"},
      {"Aço;2", false, nullptr},
      {"Aço\n2", false, nullptr},
      {"Aço €", true, nullptr},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The count before the attempt decides both the expected growth and the default name proposed
    // after a clash.
    const int before = model().nmat();
    messages.clear();
    click(FMat->BitBtnIns);
    FMat->EditNom->setText(QString::fromUtf8(r.name));
    click(FMat->BitBtnConf);
    EXPECT_EQ(model().nmat(), before + (r.stored ? 1 : 0));
    if (r.stored) {
      EXPECT_TRUE(messages.isEmpty());
      EXPECT_FALSE(FMat->BitBtnConf->isEnabled());
      continue;
    }
    ASSERT_EQ(messages.size(), 1);
    // Still inserting: a clash proposes the default name again, a name the
    // file cannot hold stays in the box to be corrected.
    EXPECT_TRUE(FMat->BitBtnConf->isEnabled());
    EXPECT_EQ(FMat->StatusBarMat->panelText(0), QStringLiteral("Inserindo novo material..."));
    if (r.message) {
      EXPECT_EQ(messages[0], QString::fromUtf8(r.message));
      // For example, with two materials stored the clash puts "Material 3" back in the name box.
      EXPECT_EQ(FMat->EditNom->text(), QStringLiteral("Material ") + QString::number(before + 1));
    } else {
      EXPECT_EQ(messages[0], kRefusedName);
      EXPECT_EQ(FMat->EditNom->text(), QString::fromUtf8(r.name));
    }
    // Cancel ends the pending insert so the next row starts from browsing.
    click(FMat->BitBtnCan);
  }
  // Names that differ only by case, a trailing space or a character outside the refused set are
  // all kept as separate materials.
  EXPECT_EQ(itemsOf(FMat->ListBoxMat), (QStringList{"Aço", "aço", "Aço ", "Aço €"}));
}

// A material whose name, read from a file, is longer than a dialog takes:
// its values are edited under that name, and only a name typed anew is held
// to the dialogs' length.
TEST_F(DefinitionDialogsTest, aLongNameReadFromAFileIsKeptWhenItsMaterialIsEdited) {
  Model m = threeBars();
  // A 300-character name, longer than a name typed in the dialog may be.
  const QString read(300, QChar(0xE7));
  m.materiais.append({read, 3e10, 2500, 0});
  useModel(m);
  FBase->MMMateriaisClick();
  FMat->ListBoxMat->setCurrentRow(1);
  click(FMat->BitBtnEd);
  // ASSERT stops here if the box cut the name, since every later check depends on the full name
  // being shown.
  ASSERT_EQ(FMat->EditNom->text(), read);
  FMat->EditEls->setText(QStringLiteral("2.5E10"));
  click(FMat->BitBtnConf);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  EXPECT_EQ(model().materiais[2].nome, read);
  EXPECT_EQ(model().materiais[2].els, 2.5e10);

  click(FMat->BitBtnEd);
  // One character past kMaxNameLength, typed anew, must be refused even though the stored name is
  // longer still.
  FMat->EditNom->setText(QString(kMaxNameLength + 1, QChar('x')));
  click(FMat->BitBtnConf);
  EXPECT_EQ(messages, QStringList{QStringLiteral("O nome não pode ter mais de 255 caracteres.")});
  // The refused rename stores nothing, so the long name read from the file survives.
  EXPECT_EQ(model().materiais[2].nome, read);
  click(FMat->BitBtnCan);
}

TEST_F(DefinitionDialogsTest, aBadNumberStoresNothingAndKeepsTheOperationPending) {
  model().materiais.append({QStringLiteral("Concreto"), 3e10, 2500, 0});
  FMat->RefreshMaterials();
  FBase->MMMateriaisClick();
  const struct {
    const char* what;
    QPushButton* button;
    const char* els;
    const char* pesp;
  } rows[] = {
      {"insert, bad modulus", FMat->BitBtnIns, "3x", "1"},
      {"insert, bad weight", FMat->BitBtnIns, "1", ""},
      {"edit, bad weight", FMat->BitBtnEd, "1", "abc"},
  };
  // Material 2 (Concreto) is current, so the edit row edits it and the insert rows start from it.
  FMat->ListBoxMat->setCurrentRow(1);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    messages.clear();
    click(r.button);
    FMat->EditNom->setText(QStringLiteral("Novo"));
    FMat->EditEls->setText(QString::fromUtf8(r.els));
    FMat->EditPesp->setText(QString::fromUtf8(r.pesp));
    click(FMat->BitBtnConf);
    EXPECT_EQ(messages.size(), 1) << "the conversion error";
    // Nothing was stored: the count, the name and the modulus of material 2 are unchanged, and the
    // list still has two rows.
    EXPECT_EQ(model().nmat(), 2);
    EXPECT_EQ(model().materiais[2].nome, QStringLiteral("Concreto"));
    EXPECT_DOUBLE_EQ(model().materiais[2].els, 3e10);
    EXPECT_EQ(FMat->ListBoxMat->count(), 2);
    // The operation stays pending with the list locked, so the user can correct the boxes and
    // confirm again.
    EXPECT_TRUE(FMat->BitBtnConf->isEnabled());
    EXPECT_FALSE(FMat->ListBoxMat->isEnabled());
    // Corrected, the same confirmation goes through.
    FMat->EditEls->setText(QStringLiteral("5"));
    FMat->EditPesp->setText(QStringLiteral("6"));
    click(FMat->BitBtnConf);
    EXPECT_FALSE(FMat->BitBtnConf->isEnabled());
    // Whether inserted or edited, the entry named "Novo" is now the current material.
    EXPECT_EQ(findName(model().materiais, QStringLiteral("Novo")), FMat->matatual);
    // Back to the starting point for the next row.
    if (model().nmat() == 3) {
      click(FMat->BitBtnExcl);
      click(FMat->BitBtnConf);
    } else {
      editMaterial(model(), 2, QStringLiteral("Concreto"), 3e10, 2500);
      // editMaterial changes only the model, so the list is refreshed by hand.
      FMat->RefreshMaterials();
    }
    FMat->ListBoxMat->setCurrentRow(1);
  }
}

TEST_F(DefinitionDialogsTest, editingAMaterialRenamesItInTheSectionsDialogToo) {
  // Concreto is created with a use counter of 1, matching section 2 below that names it as its
  // second value.
  model().materiais.append({QStringLiteral("Concreto"), 3e10, 2500, 1});
  model().secoes.append({QStringLiteral("Viga"), 2, 0, 0.1, 0.002});
  FMat->RefreshMaterials();
  FSec->RefreshSections();
  FSec->ListBoxSec->setCurrentRow(1);
  // Selecting section 2 in the sections dialog shows its material at combo index 1.
  ASSERT_EQ(FSec->ComboBoxMat->currentIndex(), 1);

  FBase->MMMateriaisClick();
  FMat->ListBoxMat->setCurrentRow(1);
  click(FMat->BitBtnEd);
  // Confirming an edit without changes must not report the material's own name as already
  // existing.
  click(FMat->BitBtnConf);  // the own name passes
  EXPECT_TRUE(messages.isEmpty());
  click(FMat->BitBtnEd);
  FMat->EditNom->setText(QStringLiteral("Concreto C30"));
  click(FMat->BitBtnConf);

  EXPECT_EQ(model().materiais[2].nome, QStringLiteral("Concreto C30"));
  EXPECT_EQ(FMat->ListBoxMat->item(1)->text(), QStringLiteral("Concreto C30"));
  // The sections dialog's combo is renamed in place and keeps index 1 selected.
  EXPECT_EQ(FSec->ComboBoxMat->currentText(), QStringLiteral("Concreto C30"));
  EXPECT_EQ(FSec->ComboBoxMat->currentIndex(), 1);
}

TEST_F(DefinitionDialogsTest, deletingAMaterialRenumbersTheSectionsAndTheirList) {
  // Concreto is unused and Madeira is used once, by the section Caibro that names material 3.
  model().materiais.append({QStringLiteral("Concreto"), 3e10, 2500, 0});
  model().materiais.append({QStringLiteral("Madeira"), 1e10, 600, 1});
  model().secoes.append({QStringLiteral("Caibro"), 3, 0, 0.01, 1e-5});
  FMat->RefreshMaterials();
  FSec->RefreshSections();
  FBase->MMMateriaisClick();
  FMat->ListBoxMat->setCurrentRow(1);
  click(FMat->BitBtnExcl);
  click(FMat->BitBtnConf);

  // After deleting material 2 the list drops it and the current entry falls back to material 1 at
  // row 0.
  EXPECT_EQ(itemsOf(FMat->ListBoxMat), (QStringList{"Aço", "Madeira"}));
  EXPECT_EQ(FMat->ListBoxMat->currentRow(), 0);
  EXPECT_EQ(FMat->matatual, 1);
  EXPECT_EQ(itemsOf(FSec->ComboBoxMat), (QStringList{"Aço", "Madeira"}));
  // Caibro pointed at material 3; with material 2 gone, Madeira is number 2 and the section's
  // index follows it.
  EXPECT_EQ(model().secoes[2].imat, 2);
  FSec->ListBoxSec->setCurrentRow(1);
  EXPECT_EQ(FSec->ComboBoxMat->currentText(), QStringLiteral("Madeira"));

  // The proposed name is that of the former material 3, which still exists.
  click(FMat->BitBtnIns);
  EXPECT_EQ(FMat->EditNom->text(), QStringLiteral("Material 3"));
  FMat->EditNom->setText(QStringLiteral("Madeira"));
  click(FMat->BitBtnConf);
  EXPECT_EQ(messages, QStringList{"Nome de material já existente!"});
  EXPECT_EQ(model().nmat(), 2);
}

TEST_F(DefinitionDialogsTest, closingTheMaterialsDialogCancelsWhatIsPending) {
  FBase->MMMateriaisClick();
  click(FMat->BitBtnIns);
  FMat->EditNom->setText(QStringLiteral("Esquecido"));
  // Closing the dialog with an insert pending must re-enable the main window and store nothing.
  FMat->close();
  EXPECT_TRUE(FBase->isEnabled());
  EXPECT_EQ(model().nmat(), 1);
  FBase->MMMateriaisClick();
  // Reopening shows material 1 in the browsing state, not the abandoned insert.
  expectMaterialsState({true, true, false, false, false, false, false,
                        "No. de seções que utilizam este material = 1"});
  EXPECT_EQ(FMat->EditNom->text(), QStringLiteral("Aço"));
}

// ---------------------------------------------------------------- sections

void expectSectionsState(const TwoStepState& s, bool combo) {
  // Same row check as for materials, plus the material combo, which only insert and edit enable.
  EXPECT_EQ(FSec->ListBoxSec->isEnabled(), s.list);
  EXPECT_EQ(FSec->BitBtnIns->isEnabled(), s.ins);
  EXPECT_EQ(FSec->BitBtnEd->isEnabled(), s.ed);
  EXPECT_EQ(FSec->BitBtnExcl->isEnabled(), s.excl);
  EXPECT_EQ(FSec->BitBtnConf->isEnabled(), s.conf);
  EXPECT_EQ(FSec->BitBtnCan->isEnabled(), s.can);
  for (QLineEdit* e : {FSec->EditNom, FSec->EditAre, FSec->EditIne})
    EXPECT_EQ(e->isReadOnly(), !s.editable) << e->objectName().toStdString();
  EXPECT_EQ(FSec->ComboBoxMat->isEnabled(), combo);
  EXPECT_EQ(FSec->StatusBarSec->panelText(0), s.status);
}

TEST_F(DefinitionDialogsTest, theSectionsDialogStates) {
  // Sections 2 and 3 are added with material 1; the counters below are set by hand to match the
  // bar assignment.
  insertSection(model(), QStringLiteral("Viga"), 1, 0.1, 0.002);
  insertSection(model(), QStringLiteral("Pilar"), 1, 0.2, 0.003);
  // Bar 3 moves to section 2, leaving section 1 with bars 1 and 2: counts 2, 1 and 0.
  model().barras[3].isec = 2;
  model().secoes[1].nuti = 2;
  model().secoes[2].nuti = 1;
  FSec->RefreshSections();
  FBase->MMSecoesClick();

  const QString used = QStringLiteral("No. de barras que utilizam esta seção = ");
  const struct {
    const char* what;
    std::function<void()> act;
    TwoStepState state;
    bool combo;
  } rows[] = {
      {"section 1", [] {}, {true, true, false, false, false, false, false, used + "2"}, false},
      {"a used section",
       [] { FSec->ListBoxSec->setCurrentRow(1); },
       {true, true, true, false, false, false, false, used + "1"},
       false},
      {"an unused section",
       [] { FSec->ListBoxSec->setCurrentRow(2); },
       {true, true, true, true, false, false, false, used + "0"},
       false},
      {"insert pending",
       [] { click(FSec->BitBtnIns); },
       {false, false, false, false, true, true, true, "Inserindo nova seção..."},
       true},
      {"cancelled",
       [] { click(FSec->BitBtnCan); },
       {true, true, true, true, false, false, false, used + "0"},
       false},
      {"edit pending",
       [] { click(FSec->BitBtnEd); },
       {false, false, false, false, true, true, true, "Editando seção..."},
       true},
      {"edited",
       [] { click(FSec->BitBtnConf); },
       {true, true, true, true, false, false, false, used + "0"},
       false},
      {"delete pending",
       [] { click(FSec->BitBtnExcl); },
       {false, false, false, false, true, true, false, "Excluindo seção..."},
       false},
      {"deleted: section 1 current",
       [] { click(FSec->BitBtnConf); },
       {true, true, false, false, false, false, false, used + "2"},
       false},
  };
  // As with materials, each row acts on the state the previous row left.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    r.act();
    expectSectionsState(r.state, r.combo);
  }
  // Section 3 was the unused one deleted; section 1 and Viga remain.
  EXPECT_EQ(itemsOf(FSec->ListBoxSec), (QStringList{"Seção 1", "Viga"}));
}

TEST_F(DefinitionDialogsTest, sectionsCarryTheirMaterialsCounters) {
  model().materiais.append({QStringLiteral("Concreto"), 3e10, 2500, 0});
  FMat->RefreshMaterials();
  FSec->RefreshSections();
  FBase->MMSecoesClick();

  click(FSec->BitBtnIns);
  EXPECT_EQ(FSec->EditNom->text(), QStringLiteral("Seção 2"));
  // Combo index 1 is material 2, Concreto.
  FSec->ComboBoxMat->setCurrentIndex(1);
  FSec->EditAre->setText(QStringLiteral("0.12"));
  click(FSec->BitBtnConf);
  ASSERT_EQ(model().nsec(), 2);
  EXPECT_EQ(model().secoes[2].imat, 2);
  EXPECT_DOUBLE_EQ(model().secoes[2].are, 0.12);
  // Only the area was typed, so the inertia comes from the section shown when Inserir was clicked.
  EXPECT_DOUBLE_EQ(model().secoes[2].ine, 1.051e-06) << "kept from the section shown";
  EXPECT_EQ(model().materiais[2].nuti, 1);

  click(FSec->BitBtnEd);
  FSec->ComboBoxMat->setCurrentIndex(0);
  click(FSec->BitBtnConf);
  // Moving the section from material 2 to material 1 moves one count between their counters: 1 + 1
  // = 2 and 1 - 1 = 0.
  EXPECT_EQ(model().materiais[1].nuti, 2);
  EXPECT_EQ(model().materiais[2].nuti, 0);

  // A bad inertia changes neither the section nor the counters.
  click(FSec->BitBtnEd);
  FSec->ComboBoxMat->setCurrentIndex(1);
  FSec->EditNom->setText(QStringLiteral("Outra"));
  // A comma is refused as a decimal separator here, so the whole edit, name and material included,
  // is dropped.
  FSec->EditIne->setText(QStringLiteral("1,5"));
  click(FSec->BitBtnConf);
  EXPECT_EQ(messages.size(), 1);
  EXPECT_EQ(model().secoes[2].nome, QStringLiteral("Seção 2"));
  EXPECT_EQ(model().secoes[2].imat, 1);
  EXPECT_EQ(model().materiais[2].nuti, 0);
  click(FSec->BitBtnCan);

  // Section 2 is still current and used by no bar, so it can be deleted; material 1's counter
  // falls back to 1.
  click(FSec->BitBtnExcl);
  click(FSec->BitBtnConf);
  EXPECT_EQ(model().nsec(), 1);
  EXPECT_EQ(model().materiais[1].nuti, 1);
  EXPECT_EQ(model().materiais[2].nuti, 0);
}

TEST_F(DefinitionDialogsTest, assigningASectionEndsWithTheBarEpilogue) {
  insertSection(model(), QStringLiteral("Viga"), 1, 0.1, 0.002);
  FSec->RefreshSections();
  Model& m = model();
  // Bars 1 and 3 are selected and the count set to match by hand.
  m.barras[1].sel = m.barras[3].sel = true;
  m.nbarsel = 2;
  // The actions are enabled by hand so the test can see the assignment disable them again.
  for (QAction* a : {FBase->MMAtribSec, FBase->MMAtribGrup, FBase->MMDesfSel}) a->setEnabled(true);

  FBase->MMAtribSecClick();
  FSec->ListBoxSec->setCurrentRow(1);
  click(FSec->BitBtnAtrib);

  // Only the selected bars move to section 2; bar 2 keeps section 1.
  EXPECT_EQ(m.barras[1].isec, 2);
  EXPECT_EQ(m.barras[2].isec, 1);
  EXPECT_EQ(m.barras[3].isec, 2);
  // Section 1 held all three bars; two moved, so the counters become 1 and 2.
  EXPECT_EQ(m.secoes[1].nuti, 1);
  EXPECT_EQ(m.secoes[2].nuti, 2);
  // The assignment ends by clearing the selection, hiding the dialog and re-enabling the main
  // window.
  EXPECT_EQ(m.nbarsel, 0);
  EXPECT_FALSE(m.barras[1].sel);
  EXPECT_EQ(FSec->StatusBarSec->panelText(0),
            QStringLiteral("No. de barras que utilizam esta seção: 2"));
  EXPECT_FALSE(FSec->isVisible());
  EXPECT_TRUE(FBase->isEnabled());
  EXPECT_FALSE(FBase->MMAtribSec->isEnabled());
  EXPECT_FALSE(FBase->MMAtribGrup->isEnabled());
  EXPECT_FALSE(FBase->MMDesfSel->isEnabled());
}

TEST_F(DefinitionDialogsTest, assigningDuringAPendingEditCancelsTheEdit) {
  insertSection(model(), QStringLiteral("Viga"), 1, 0.1, 0.002);
  FSec->RefreshSections();
  model().barras[2].sel = true;
  model().nbarsel = 1;
  FBase->MMAtribSecClick();
  FSec->ListBoxSec->setCurrentRow(1);
  click(FSec->BitBtnEd);
  FSec->EditNom->setText(QStringLiteral("Nunca"));
  // Atribuir is clicked while the edit of Viga is still pending.
  click(FSec->BitBtnAtrib);
  // The assignment still goes through, but the typed name is discarded and the box shows the
  // stored name again.
  EXPECT_EQ(model().barras[2].isec, 2);
  EXPECT_EQ(model().secoes[2].nome, QStringLiteral("Viga"));
  EXPECT_FALSE(FSec->BitBtnConf->isEnabled());
  EXPECT_EQ(FSec->EditNom->text(), QStringLiteral("Viga"));
}

// Declared here because the next test uses it and it is defined with the load-case helpers below.
void insertCase(const QString& name);

// An entry that became used while its dialog was closed is no longer
// offered for deletion when the dialog opens again. Before, "Excluir" stayed
// as it was left, and deleting a section that "Atribuir" had just given to
// bars would have shifted those bars onto the next section.
TEST_F(DefinitionDialogsTest, theDeletionIsOfferedAnewWhenADialogOpens) {
  // Each row leaves an unused entry current with its dialog closed, makes it used from elsewhere,
  // then reopens its dialog.
  const struct {
    const char* what;
    std::function<void()> prepare;  // an unused current entry, dialog closed
    std::function<void()> use;      // the entry used from elsewhere
    std::function<void()> open;
    QPushButton* excl;
  } rows[] = {
      {"section given to a bar",
       [] {
         // The new section 2 is made current while unused, so its Excluir starts enabled.
         insertSection(FBase->model, QStringLiteral("Viga"), 1, 0.1, 0.002);
         FSec->RefreshSections();
         FSec->ListBoxSec->setCurrentRow(1);
       },
       [] {
         // With section 2 still current in the list, Atribuir gives it to bar 1.
         FBase->model.barras[1].sel = true;
         FBase->model.nbarsel = 1;
         FBase->MMAtribSecClick();
         click(FSec->BitBtnAtrib);
       },
       [] { FBase->MMSecoesClick(); }, FSec->BitBtnExcl},
      {"material given to a section",
       [] {
         // Material 2 is current in the materials dialog and used by nothing yet.
         insertMaterial(FBase->model, QStringLiteral("Concreto"), 3e10, 2500);
         FMat->RefreshMaterials();
         FSec->RefreshSections();
         FMat->ListBoxMat->setCurrentRow(1);
       },
       [] {
         FBase->MMSecoesClick();
         click(FSec->BitBtnIns);
         // The new section takes material 2, which makes it used while the materials dialog is
         // closed.
         FSec->ComboBoxMat->setCurrentIndex(1);
         click(FSec->BitBtnConf);
         FSec->close();
       },
       [] { FBase->MMMateriaisClick(); }, FMat->BitBtnExcl},
      {"load case given a load",
       [] {
         FBase->MMCarregamentosClick();
         // The inserted case becomes current with no loads, so it is deletable.
         insertCase(QStringLiteral("Vento"));
         FDcarg->close();
       },
       [] {
         // A load on bar 2 in case 2 is written straight into the model, with the case's bar count
         // set to match, without any dialog seeing it.
         FBase->model.cargd[2][2] = -1;
         FBase->model.carregamentos[2].nbar = 1;
       },
       [] { FBase->MMCarregamentosClick(); }, FDcarg->BitBtnExcl},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    r.prepare();
    // Precondition: the entry really was deletable before it became used.
    ASSERT_TRUE(r.excl->isEnabled());
    r.use();
    r.open();
    EXPECT_FALSE(r.excl->isEnabled());
    // Every visible window but the main one is closed so the next row starts with its dialog
    // closed.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != FBase && w->isVisible()) w->close();
  }
}

// ---------------------------------------------------------------- groups

TEST_F(DefinitionDialogsTest, theGroupsDialogFollowsItsPurpose) {
  // Group 2 is empty, so in the define purpose it can be deleted, while group 1 cannot.
  insertGroup(model(), QStringLiteral("Vazio"));
  FGrup->RefreshGroups();
  const struct {
    void (MainWindow::*command)();
    // Both rows are indexes into a two-group list, so 1 - row below always picks the other group.
    int row;  // chosen in the list before the dialog is shown again
    bool editable, insRen, excl, atrib, sel;
  } rows[] = {
      {&MainWindow::MMGruposClick, 1, true, true, true, false, false},
      {&MainWindow::MMAtribGrupClick, 1, false, false, false, true, false},
      {&MainWindow::MMSelGruposClick, 1, false, false, false, false, true},
      {&MainWindow::MMGruposClick, 0, true, true, false, false, false},
      {&MainWindow::MMGruposClick, 1, true, true, true, false, false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(FGrup->modogrp));
    FGrup->ListBoxGrp->setCurrentRow(r.row);
    (FBase->*r.command)();
    EXPECT_EQ(FGrup->EditNome->isReadOnly(), !r.editable);
    EXPECT_EQ(FGrup->BitBtnIns->isEnabled(), r.insRen);
    EXPECT_EQ(FGrup->BitBtnRen->isEnabled(), r.insRen);
    EXPECT_EQ(FGrup->BitBtnExcl->isEnabled(), r.excl);
    EXPECT_EQ(FGrup->BitBtnAtrib->isEnabled(), r.atrib);
    EXPECT_EQ(FGrup->BitBtnSel->isEnabled(), r.sel);
    // A click in the list changes no button outside the define purpose.
    FGrup->ListBoxGrp->setCurrentRow(1 - r.row);
    EXPECT_EQ(FGrup->BitBtnIns->isEnabled(), r.insRen);
    FGrup->close();
  }
}

TEST_F(DefinitionDialogsTest, groupNamesAreTestedAtOnce) {
  FBase->MMGruposClick();
  // The longest name accepted is 255 characters; one more is refused.
  const std::string longest(255, 'x');
  const std::string tooLong = longest + 'x';
  const std::string listWithLongest = "Grupo 1|Pilares||" + longest;
  const struct {
    QPushButton* button;
    const char* name;
    const char* message;
    const char* list;
  } rows[] = {
      {FGrup->BitBtnIns, "Grupo 1", "Nome de grupo já existente!", "Grupo 1"},
      {FGrup->BitBtnIns, "Pilares", nullptr, "Grupo 1|Pilares"},
      {FGrup->BitBtnRen, "Pilares", nullptr, "Grupo 1|Pilares"},
      {FGrup->BitBtnRen, "Grupo 1", "Nome de grupo já existente!", "Grupo 1|Pilares"},
      {FGrup->BitBtnRen, "Pilares;", "refused", "Grupo 1|Pilares"},
      {FGrup->BitBtnIns, "Vigas\r\n", "refused", "Grupo 1|Pilares"},
      {FGrup->BitBtnIns, "", nullptr, "Grupo 1|Pilares|"},
      {FGrup->BitBtnIns, "", "Nome de grupo já existente!", "Grupo 1|Pilares|"},
      // A name the code page cannot hold would be saved with "?" in place of
      // the character: before, "Łódź" and "?ód?" became one name.
      {FGrup->BitBtnIns, "Łódź",
       "O nome não pode conter o caractere \"Ł\" (U+0141), que o arquivo de dados não guarda.",
       "Grupo 1|Pilares|"},
      {FGrup->BitBtnRen, "Viga 梁",
       "O nome não pode conter o caractere \"梁\" (U+6881), que o arquivo de dados não guarda.",
       "Grupo 1|Pilares|"},
      {FGrup->BitBtnIns, tooLong.c_str(), "O nome não pode ter mais de 255 caracteres.",
       "Grupo 1|Pilares|"},
      {FGrup->BitBtnIns, longest.c_str(), nullptr, listWithLongest.c_str()},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    messages.clear();
    FGrup->EditNome->setText(QString::fromUtf8(r.name));
    click(r.button);
    // A null message means success, "refused" stands for the shared unwritable-name message,
    // anything else is the exact text.
    if (!r.message)
      EXPECT_TRUE(messages.isEmpty());
    else if (std::string(r.message) == "refused")
      EXPECT_EQ(messages, QStringList{kRefusedName});
    else
      EXPECT_EQ(messages, QStringList{QString::fromUtf8(r.message)});
    // The list is compared joined by '|', so the empty name shows as an empty field between
    // separators.
    EXPECT_EQ(itemsOf(FGrup->ListBoxGrp).join('|'), QString::fromUtf8(r.list));
  }
  FGrup->ListBoxGrp->setCurrentRow(0);
  FGrup->EditNome->setText(QStringLiteral("Todos"));
  // Group 1 can be renamed, but its Excluir stays disabled afterwards.
  click(FGrup->BitBtnRen);
  EXPECT_EQ(model().grupos[1].nome, QStringLiteral("Todos"));
  EXPECT_FALSE(FGrup->BitBtnExcl->isEnabled());
}

TEST_F(DefinitionDialogsTest, deletingAGroupKeepsTheBarsInTheirGroups) {
  insertGroup(model(), QStringLiteral("Pilares"));
  insertGroup(model(), QStringLiteral("Vigas"));
  // Bar 3 goes to group 3 (Vigas); the counters are set by hand: group 1 keeps bars 1 and 2.
  model().barras[3].igrp = 3;
  model().grupos[1].nbar = 2;
  model().grupos[3].nbar = 1;
  FGrup->RefreshGroups();
  FBase->MMGruposClick();
  FGrup->ListBoxGrp->setCurrentRow(1);
  ASSERT_TRUE(FGrup->BitBtnExcl->isEnabled());
  // Group 2, Pilares, is empty, so it is deleted at once, with no confirmation step.
  click(FGrup->BitBtnExcl);

  EXPECT_EQ(itemsOf(FGrup->ListBoxGrp), (QStringList{"Grupo 1", "Vigas"}));
  EXPECT_EQ(FGrup->grpatual, 1);
  EXPECT_EQ(FGrup->ListBoxGrp->currentRow(), 0);
  EXPECT_EQ(FGrup->EditNome->text(), QStringLiteral("Grupo 1"));
  EXPECT_FALSE(FGrup->BitBtnExcl->isEnabled());
  // Vigas moves from 3 to 2, and bar 3's group index follows it.
  EXPECT_EQ(model().barras[3].igrp, 2);
  FGrup->ListBoxGrp->setCurrentRow(1);
  EXPECT_FALSE(FGrup->BitBtnExcl->isEnabled()) << "Vigas has a bar";
}

TEST_F(DefinitionDialogsTest, assigningAndSelectingAGroup) {
  insertGroup(model(), QStringLiteral("Vigas"));
  FGrup->RefreshGroups();
  Model& m = model();
  // Bars 2 and 3 are selected and the count set to match.
  m.barras[2].sel = m.barras[3].sel = true;
  m.nbarsel = 2;
  FBase->MMAtribGrupClick();
  FGrup->ListBoxGrp->setCurrentRow(1);
  click(FGrup->BitBtnAtrib);
  EXPECT_EQ(m.barras[2].igrp, 2);
  EXPECT_EQ(m.grupos[2].nbar, 2);
  // Group 1 had all three bars; two moved, leaving 1.
  EXPECT_EQ(m.grupos[1].nbar, 1);
  EXPECT_EQ(m.nbarsel, 0);
  EXPECT_FALSE(FGrup->isVisible());
  EXPECT_TRUE(FBase->isEnabled());

  // Selecting the group: its two bars, with bar 1 already selected.
  m.barras[1].sel = true;
  m.nbarsel = 1;
  FBase->MMSelGruposClick();
  click(FGrup->BitBtnSel);
  // Selection adds to what is selected: bar 1 plus the group's bars 2 and 3 make 3.
  EXPECT_EQ(m.nbarsel, 3);
  EXPECT_EQ(FBase->StatusBar1->panelText(1), QStringLiteral("3 barras(s) selecionada(s)"));
  for (QAction* a : {FBase->MMExclEnt, FBase->MMAtribSec, FBase->MMAtribCarreg, FBase->MMAtribArt,
                     FBase->MMAtribGrup, FBase->MMDesfSel})
    EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
  EXPECT_TRUE(FBase->SpeedButtonExcl->isEnabled());
  EXPECT_TRUE(FBase->SpeedButtonDsel->isEnabled());
  EXPECT_TRUE(FBase->isEnabled());

  // An empty group with nothing selected: the dialog just closes.
  FBase->EndBarAssignment();
  FBase->MMExclEnt->setEnabled(false);
  insertGroup(m, QStringLiteral("Vazio"));
  FGrup->RefreshGroups();
  FGrup->ListBoxGrp->setCurrentRow(2);
  FBase->MMSelGruposClick();
  click(FGrup->BitBtnSel);
  EXPECT_EQ(m.nbarsel, 0);
  EXPECT_FALSE(FBase->MMExclEnt->isEnabled());
  EXPECT_FALSE(FGrup->isVisible());
}

// ---------------------------------------------------------------- load cases

// Every case list of the other windows.
std::vector<QComboBox*> caseLists() {
  // Five combos in other windows name load cases; each edit test checks them all.
  return {FCargc->ComboBoxCarg, FNo->ComboBoxCargc, FCargd->ComboBoxCarg, FBar->ComboBoxCargd,
          FPropr->ComboBoxCarg};
}

// Types the name into the case box and clicks Inserir, as a user would.
void insertCase(const QString& name) {
  FDcarg->EditCarg->setText(name);
  plat::clickButton(FDcarg->BitBtnIns);
}

TEST_F(DefinitionDialogsTest, insertingALoadCaseReachesTheLoadTablesAndEveryCaseList) {
  FBase->MMCarregamentosClick();
  // Case 1 is shown so the test can see insertion leave the shown case alone.
  FPropr->ComboBoxCarg->setCurrentIndex(0);
  insertCase(QStringLiteral("Vento"));

  ASSERT_EQ(model().ncarg(), 2);
  EXPECT_EQ(model().cargpp, 1);
  EXPECT_EQ(FDcarg->cargatual, 2);
  EXPECT_EQ(FDcarg->CheckListBoxCarg->currentRow(), 1);
  EXPECT_EQ(FDcarg->CheckListBoxCarg->item(1)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(FDcarg->BitBtnExcl->isEnabled());
  EXPECT_TRUE(FDcarg->StatusBarCarg->panelText(0).isEmpty());
  // Nodes, bars and cases are indexed from 1, so four nodes, three bars and two cases give 5 rows,
  // 4 rows and 3 columns.
  for (const auto& row : model().cargc.rows) EXPECT_EQ(row.size(), 3u);
  for (const auto& row : model().cargd.rows) EXPECT_EQ(row.size(), 3u);
  EXPECT_EQ(model().cargc.rowCount(), 5);
  EXPECT_EQ(model().cargd.rowCount(), 4);
  for (QComboBox* c : caseLists()) {
    EXPECT_EQ(itemsOf(c), (QStringList{"Carregamento 1", "Vento"}))
        << c->objectName().toStdString();
    EXPECT_EQ(c->currentIndex(), 0);
  }

  messages.clear();
  insertCase(QStringLiteral("Vento"));
  EXPECT_EQ(messages, QStringList{"Nome de carregamento já existente!"});
  // The refused insert appends a second message; ncarg stays 2 and every combo keeps two items.
  insertCase(QStringLiteral("Vento;forte"));
  EXPECT_EQ(messages.last(), kRefusedName);
  EXPECT_EQ(model().ncarg(), 2);
  for (QComboBox* c : caseLists()) EXPECT_EQ(c->count(), 2);
}

TEST_F(DefinitionDialogsTest, renamingTheShownCaseKeepsItShownElsewhere) {
  FBase->MMCarregamentosClick();
  insertCase(QStringLiteral("Vento"));
  // Every case list shows case 2 before it is renamed.
  for (QComboBox* c : caseLists()) c->setCurrentIndex(1);
  FDcarg->EditCarg->setText(QStringLiteral("Vento forte"));
  click(FDcarg->BitBtnRen);
  EXPECT_EQ(model().carregamentos[2].nome, QStringLiteral("Vento forte"));
  EXPECT_EQ(FDcarg->CheckListBoxCarg->item(1)->text(), QStringLiteral("Vento forte"));
  for (QComboBox* c : caseLists()) {
    EXPECT_EQ(c->currentIndex(), 1);
    EXPECT_EQ(c->currentText(), QStringLiteral("Vento forte"));
  }
  // Case 1 can be renamed too, and the own name passes.
  FDcarg->CheckListBoxCarg->setCurrentRow(0);
  // Clicking Renomear with the unchanged name of case 1 reports no clash.
  click(FDcarg->BitBtnRen);
  EXPECT_TRUE(messages.isEmpty());
  FDcarg->EditCarg->setText(QStringLiteral("Vento forte"));
  click(FDcarg->BitBtnRen);
  EXPECT_EQ(messages, QStringList{"Nome de carregamento já existente!"});
  EXPECT_EQ(model().carregamentos[1].nome, QStringLiteral("Carregamento 1"));
}

TEST_F(DefinitionDialogsTest, theSelfWeightTick) {
  FBase->MMCarregamentosClick();
  insertCase(QStringLiteral("B"));
  insertCase(QStringLiteral("C"));
  // Ticking goes through the list item, the same path as a user's click on the check box.
  auto tick = [](int row, bool on) {
    FDcarg->CheckListBoxCarg->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  };
  auto ticked = [] {
    QString s;
    for (int i = 0; i < FDcarg->CheckListBoxCarg->count(); ++i)
      s += FDcarg->CheckListBoxCarg->item(i)->checkState() == Qt::Checked ? 'x' : '.';
    return s;
  };
  const struct {
    int row;
    bool on;
    int cargpp;
    const char* marks;
  } rows[] = {{2, true, 3, "..x"}, {0, true, 1, "x.."}, {0, false, -1, "..."}, {1, true, 2, ".x."}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.marks);
    tick(r.row, r.on);
    EXPECT_EQ(model().cargpp, r.cargpp);
    EXPECT_EQ(ticked(), QString::fromLatin1(r.marks));
    // The ticked row also becomes the current row.
    EXPECT_EQ(FDcarg->CheckListBoxCarg->currentRow(), r.row);
    EXPECT_EQ(FDcarg->StatusBarCarg->panelText(0), r.on ? kSelfWeightText : QString());
  }
}

TEST_F(DefinitionDialogsTest, deletingALoadCaseMovesTheLaterCasesEverywhere) {
  FBase->MMCarregamentosClick();
  insertCase(QStringLiteral("B"));
  insertCase(QStringLiteral("C"));
  // Self weight goes to case C, number 3.
  FDcarg->CheckListBoxCarg->item(2)->setCheckState(Qt::Checked);  // self weight in C
  Model& m = model();
  // A nodal load on node 2 and a bar load on bar 1, both in case 3, with the case's counters set
  // to match.
  m.cargc[2][3] = {0, -10, 0};
  m.carregamentos[3].nno = 1;
  m.cargd[1][3] = -5;
  m.carregamentos[3].nbar = 1;
  for (QComboBox* c : caseLists()) c->setCurrentIndex(2);

  // A case with loads cannot be deleted; one without can, but never case 1.
  const struct {
    int row;
    bool deletable;
  } rules[] = {{0, false}, {1, true}, {2, false}};
  for (const auto& r : rules) {
    FDcarg->CheckListBoxCarg->setCurrentRow(r.row);
    EXPECT_EQ(FDcarg->BitBtnExcl->isEnabled(), r.deletable) << "row " << r.row;
  }

  FDcarg->CheckListBoxCarg->setCurrentRow(1);
  click(FDcarg->BitBtnExcl);
  ASSERT_EQ(m.ncarg(), 2);
  // Deleting case 2 shifts C from 3 to 2: the self-weight index and both load columns follow it.
  EXPECT_EQ(m.cargpp, 2);
  EXPECT_EQ(m.cargc[2][2].py, -10);
  EXPECT_EQ(m.cargd[1][2], -5);
  EXPECT_EQ(itemsOf(FDcarg->CheckListBoxCarg), (QStringList{"Carregamento 1", "C"}));
  EXPECT_EQ(FDcarg->CheckListBoxCarg->item(1)->checkState(), Qt::Checked);
  // After deletion case 1 is current and shown, so Excluir is off.
  EXPECT_EQ(FDcarg->CheckListBoxCarg->currentRow(), 0);
  EXPECT_EQ(FDcarg->EditCarg->text(), QStringLiteral("Carregamento 1"));
  EXPECT_FALSE(FDcarg->BitBtnExcl->isEnabled());
  for (QComboBox* c : caseLists()) {
    EXPECT_EQ(itemsOf(c), (QStringList{"Carregamento 1", "C"})) << c->objectName().toStdString();
    // The combos that showed case 3 fall back to case 1 rather than following C.
    EXPECT_EQ(c->currentIndex(), 0);
  }
}

TEST_F(DefinitionDialogsTest, deletingTheSelfWeightCaseLeavesNone) {
  FBase->MMCarregamentosClick();
  insertCase(QStringLiteral("B"));
  FDcarg->CheckListBoxCarg->item(1)->setCheckState(Qt::Checked);
  ASSERT_EQ(FDcarg->StatusBarCarg->panelText(0), kSelfWeightText);
  // B holds the self weight but no loads, so it can be deleted; the self weight then goes nowhere.
  click(FDcarg->BitBtnExcl);
  EXPECT_EQ(model().cargpp, -1);
  EXPECT_TRUE(FDcarg->StatusBarCarg->panelText(0).isEmpty());
  EXPECT_EQ(FDcarg->CheckListBoxCarg->item(0)->checkState(), Qt::Unchecked);
  // Closing the dialog must re-enable the main window.
  FDcarg->close();
  EXPECT_TRUE(FBase->isEnabled());
}

}  // namespace
}  // namespace framelab
