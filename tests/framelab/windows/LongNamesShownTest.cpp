// A data file's names are read and saved whatever their length, but the
// lists, combos and read-only boxes show at most 255 characters of each,
// then "…". Guards against a name of ten million characters that opened at
// once and then froze "Grupos" for 15 s and "Materiais" for 35 s while every
// list laid it out, and against a shortened name making its way back into
// the model or the file.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

#include "ProgramFixture.h"
#include "framelab/core/FrameFile.h"
#include "framelab/core/ModelEdits.h"
#include "framelab/windows/BarLoadDialog.h"
#include "framelab/windows/BarWindow.h"
#include "framelab/windows/DisplayOptionsDialog.h"
#include "framelab/windows/GroupsDialog.h"
#include "framelab/windows/LoadCasesDialog.h"
#include "framelab/windows/MaterialsDialog.h"
#include "framelab/windows/NodalLoadDialog.h"
#include "framelab/windows/NodeWindow.h"
#include "framelab/windows/ResultTablesWindow.h"
#include "framelab/windows/SectionsDialog.h"
#include "platform/widgets/Controls.h"

namespace framelab {
namespace {

constexpr qsizetype kLong = 10'000'000;

// A name of `size` characters of code page 1252 that starts with `lead`;
// its 255th and 256th characters, where it has them, differ, so a cut one late or early shows.
QString longName(QChar lead, qsizetype size) {
  QString name(size, QChar(u'ç'));
  name[0] = lead;
  if (size > 254) name[254] = QChar(u'Ø');
  if (size > 255) name[255] = QChar(u'€');
  return name;
}

// The first 255 characters, then "…", built apart from the program's helper.
QString expectedShown(const QString& name) {
  QString shown;
  for (qsizetype i = 0; i < 255; ++i) shown += name[i];
  return shown + QChar(0x2026);
}

QStringList itemsOf(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

QStringList itemsOf(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

class LongNamesShownTest : public ProgramTest {
 protected:
  QByteArray bytesOf(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  QTemporaryDir dir;
};

TEST_F(LongNamesShownTest, aNameOfTenMillionCharactersIsShownShortAndSavedWhole) {
  // The group's name is the one of the report; the others are long enough to
  // be cut, and short enough to keep the file small.
  const QString group = longName(QChar('G'), kLong), material = longName(QChar('M'), 1000),
                section = longName(QChar('S'), 256), firstCase = longName(QChar('C'), 70'000);
  const QString secondCase = QStringLiteral("Vento");
  // Exactly 255 characters: shown whole.
  const QString edge = longName(QChar('E'), 255);
  Model m;
  m.resetToNew();
  addNode(m, 0, 0, 0, 0);
  addNode(m, 4, 0, 0, 0);
  addBar(m, 1, 2);
  m.nos[1].vinc = 3;
  m.materiais[1].nome = material;
  m.secoes[1].nome = section;
  m.grupos[1].nome = group;
  m.grupos.append({edge, 0, 0});
  m.carregamentos[1].nome = firstCase;
  m.carregamentos.append({secondCase, 0, 0});
  m.resizeLoads();
  m.cargd[1][1] = -10;
  m.carregamentos[1].nbar = 1;
  const QString file = dir.filePath(QStringLiteral("nomes.kvx"));
  saveKvx(m, file, QChar('.'));
  const QByteArray written = bytesOf(file);
  ASSERT_GT(written.size(), kLong);

  chosenFiles = {file};
  plat::clickAction(FBase->MMAbrir);
  ASSERT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
  ASSERT_EQ(FBase->model.grupos[1].nome, group);

  const QStringList cases = {expectedShown(firstCase), secondCase};
  const std::vector<std::pair<const char*, QStringList>> lists = {
      {"materials", itemsOf(FMat->ListBoxMat)},
      {"sections", itemsOf(FSec->ListBoxSec)},
      {"materials of a section", itemsOf(FSec->ComboBoxMat)},
      {"groups", itemsOf(FGrup->ListBoxGrp)},
      {"load cases", itemsOf(FDcarg->CheckListBoxCarg)},
      {"nodal loads", itemsOf(FCargc->ComboBoxCarg)},
      {"bar loads", itemsOf(FCargd->ComboBoxCarg)},
      {"node window", itemsOf(FNo->ComboBoxCargc)},
      {"bar window", itemsOf(FBar->ComboBoxCargd)},
      {"display options", itemsOf(FPropr->ComboBoxCarg)},
  };
  const std::vector<QStringList> expected = {
      {expectedShown(material)},
      {expectedShown(section)},
      {expectedShown(material)},
      {expectedShown(group), edge},
      cases,
      cases,
      cases,
      cases,
      cases,
      cases,
  };
  for (size_t k = 0; k < lists.size(); ++k)
    EXPECT_EQ(lists[k].second, expected[k]) << lists[k].first;

  // Each dialog shows with them, and the bar window's boxes too.
  FBase->MMGruposClick();
  EXPECT_EQ(FGrup->ListBoxGrp->currentItem()->text(), expectedShown(group));
  FGrup->close();
  FBase->MMMateriaisClick();
  FMat->close();
  FBase->MMSecoesClick();
  FSec->close();
  FBase->MMCarregamentosClick();
  FDcarg->close();
  FBar->ShowBar(1);
  EXPECT_EQ(FBar->EditSec->text(), expectedShown(section));
  EXPECT_EQ(FBar->EditGrp->text(), expectedShown(group));
  FBar->close();

  // The analysis fills the main window's and the result tables' lists.
  plat::clickAction(FBase->MMAnaMod);
  ASSERT_TRUE(FBase->analise) << messages.join('|').toStdString();
  EXPECT_EQ(itemsOf(FBase->ComboBoxCarg), cases);
  EXPECT_EQ(itemsOf(FSaid->ComboBoxCarg), cases);

  // Nothing shown went back into the model: saved, the file is the same to
  // the byte.
  EXPECT_EQ(FBase->model.materiais[1].nome, material);
  EXPECT_EQ(FBase->model.carregamentos[1].nome, firstCase);
  plat::clickAction(FBase->MMSalvar);
  EXPECT_EQ(bytesOf(file), written);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// An entry edited under its long name, read from a file: the list and the
// combos of the other windows show the name cut, the model holds it whole.
// A name longer than a name box holds (32767 characters) came back from the
// box cut, and its entry's values could not be edited.
TEST_F(LongNamesShownTest, anEntryEditedUnderItsLongNameKeepsItWhole) {
  for (const qsizetype length : {qsizetype(300), qsizetype(40'000), kLong}) {
    SCOPED_TRACE(length);
    messages.clear();
    const QString material = longName(QChar('M'), length);
    Model m;
    m.resetToNew();
    m.materiais.append({material, 3e10, 2500, 0});
    FBase->model = m;
    FMat->RefreshMaterials();
    FSec->RefreshSections();
    FBase->MMMateriaisClick();
    FMat->ListBoxMat->setCurrentRow(1);
    FMat->ListBoxMatClick();
    plat::clickButton(FMat->BitBtnEd);
    FMat->EditEls->setText(QStringLiteral("2.5E10"));
    plat::clickButton(FMat->BitBtnConf);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(FBase->model.materiais[2].nome, material);
    EXPECT_EQ(FBase->model.materiais[2].els, 2.5e10);
    EXPECT_EQ(FMat->ListBoxMat->item(1)->text(), expectedShown(material));
    EXPECT_EQ(FSec->ComboBoxMat->itemText(1), expectedShown(material));

    // A name typed anew is still held to 255 characters.
    plat::clickButton(FMat->BitBtnEd);
    FMat->EditNom->setText(QString(256, QChar('x')));
    plat::clickButton(FMat->BitBtnConf);
    EXPECT_EQ(messages, QStringList{QStringLiteral("O nome não pode ter mais de 255 caracteres.")});
    EXPECT_EQ(FBase->model.materiais[2].nome, material);
    plat::clickButton(FMat->BitBtnCan);
    FMat->close();
  }
}

}  // namespace
}  // namespace framelab
