// Guards the working window: the count edits' row thresholds and numbering,
// the unsaved-edits flag, "&Novo", "Sair", and the data-file commands with
// their mended faults (a read marks the model saved only when it succeeded,
// the whole path is kept, "&Salvar" writes the counts of the tables).
#include <QDir>
#include <QFile>
#include <QToolButton>
#include <array>
#include <functional>
#include <iostream>
#include <optional>

#include "FailingDisk.h"
#include "WindowFixture.h"
#include "trusslab/windows/DrawingWindow.h"

using namespace trusslab;
using namespace trusslab::testing;

namespace {

using WorkingWindowTest = WindowTest;

const QByteArray exampleFile =
    "2\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 0\r\n\r\n"
    "2\r\n1 2\r\n3 3\r\n";

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST_F(WorkingWindowTest, StartsWithItsHeadersRowCountsAndNoUnsavedEdits) {
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Quenara Software "));
  EXPECT_EQ(w().tabelementos->cell(1, 0), QStringLiteral(" Barra"));
  EXPECT_EQ(w().tabelementos->cell(4, 0), QStringLiteral("       E"));
  EXPECT_EQ(w().tabnos->cell(2, 0), QStringLiteral("    Xi"));
  EXPECT_EQ(w().tabnos->cell(5, 0), QStringLiteral("   Pyi"));
  EXPECT_EQ(w().tabapoio->cell(2, 0), QStringLiteral(" Apoio"));
  EXPECT_EQ(w().tabelementos->rowCount(), 15);
  EXPECT_EQ(w().tabnos->rowCount(), 15);
  EXPECT_EQ(w().tabapoio->rowCount(), 10);
  EXPECT_TRUE(w().salvo);
  EXPECT_EQ(w().desenhado, 0);
  EXPECT_EQ(w().pos(), QPoint(60, 20));
}

TEST_F(WorkingWindowTest, CountEditsSizeEmptyAndNumberTheirTablesAtTheThresholds) {
  // Each case: a marker typed into row 1 first, then the count and Enter.
  const struct {
    const char* edit;
    const char* count;
    int rows;
    bool markerKept;
    int numbered;  // rows 1.. that hold their number in column 1
  } cases[] = {
      {"txtelem", "16", 17, false, 16}, {"txtelem", "15", 16, false, 15},
      {"txtelem", "17", 18, true, 17},  {"txtelem", "-3", 16, false, 0},
      {"txtnos", "16", 17, false, 16},  {"txtnos", "17", 18, true, 17},
      {"txtapoio", "11", 12, false, 0}, {"txtapoio", "10", 11, false, 0},
      {"txtapoio", "12", 13, true, 0},
  };
  for (const auto& c : cases) {
    start();
    auto* edit = w().findChild<QLineEdit*>(QLatin1String(c.edit));
    plat::StringGrid* grid = edit == w().txtelem  ? w().tabelementos
                             : edit == w().txtnos ? w().tabnos
                                                  : w().tabapoio;
    grid->setCell(1, 1, "X");
    grid->setCell(2, 1, "Y");
    enterCount(edit, c.count);
    SCOPED_TRACE(std::string(c.edit) + " " + c.count);
    EXPECT_EQ(grid->rowCount(), c.rows);
    if (c.numbered > 0) {
      EXPECT_EQ(grid->cell(1, 1), QStringLiteral("1"));
      EXPECT_EQ(grid->cell(1, c.numbered), plat::IntToStr(c.numbered));
    } else {
      EXPECT_EQ(grid->cell(1, 1), c.markerKept ? QStringLiteral("X") : QString());
    }
    // The codes of the supports are never emptied by their count.
    if (edit == w().txtapoio) {
      EXPECT_EQ(grid->cell(2, 1), QStringLiteral("Y"));
    }
    if (edit != w().txtapoio) {
      EXPECT_EQ(grid->cell(2, 1), c.markerKept ? QStringLiteral("Y") : QString());
    }
    EXPECT_EQ(grid->cell(2, 0), edit == w().txtapoio ? QStringLiteral(" Apoio")
                                : edit == w().txtnos ? QStringLiteral("    Xi")
                                                     : QStringLiteral("  Nó i"));
    EXPECT_FALSE(w().salvo);
  }
}

TEST_F(WorkingWindowTest, FewerNodesKeepTheirCoordinatesAndGetZeroLoads) {
  enterCount(w().txtnos, "30");
  fillRow(w().tabnos, 20, {"20", "1.5", "2.5", "7", "8"});
  enterCount(w().txtnos, "20");
  EXPECT_EQ(w().tabnos->rowCount(), 21);
  EXPECT_EQ(w().tabnos->cell(2, 20), QStringLiteral("1.5"));
  EXPECT_EQ(w().tabnos->cell(4, 20), QStringLiteral("0"));
  EXPECT_EQ(w().tabnos->cell(5, 20), QStringLiteral("0"));
  EXPECT_EQ(w().numnos, 20);
}

TEST_F(WorkingWindowTest, AnyKeyInTheNodeCountResetsTheLoadsOfTheCountedRows) {
  enterCount(w().txtnos, "4");
  fillRow(w().tabnos, 4, {"4", "1", "1", "5", "6"});
  fillRow(w().tabnos, 5, {"", "", "", "5", "6"});
  key(w().txtnos, Qt::Key_1, "1");
  EXPECT_EQ(w().numnos, 4);
  EXPECT_EQ(w().tabnos->cell(4, 4), QStringLiteral("0"));
  EXPECT_EQ(w().tabnos->cell(5, 4), QStringLiteral("0"));
  EXPECT_EQ(w().tabnos->cell(4, 5), QStringLiteral("5"));
}

TEST_F(WorkingWindowTest, ACountThatIsNotAnIntegerShowsTheErrorAndChangesNothing) {
  enterCount(w().txtelem, "3");
  w().tabelementos->setCell(2, 1, "7");
  enterCount(w().txtelem, "tres");
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].contains("tres"));
  EXPECT_EQ(w().numelem, 3);
  EXPECT_EQ(w().tabelementos->cell(2, 1), QStringLiteral("7"));
  EXPECT_EQ(w().tabelementos->rowCount(), 16);
}

// Before, 999999999 typed as the bar count ended the program inside the
// table resize, 2147483647 overflowed the row count (count + 1) and hung it,
// and a short file declaring 100,000,000 rows ended it as well. A count the
// tables cannot hold is refused with a plain message, and nothing changes.
TEST_F(WorkingWindowTest, AHugeTypedCountIsRefusedWithAPlainMessageAndChangesNothing) {
  std::vector<plat::MessageRequest> shown;
  plat::setMessageHook([&](const plat::MessageRequest& r) {
    shown.push_back(r);
    return plat::MsgResult::Ok;
  });
  typeTriangle();
  const int bars = w().numelem, nodes = w().numnos, supports = w().numapoio;
  const QString count[] = {"999999999", "2147483647", "100001"};
  for (const QString& typed : count) {
    for (QLineEdit* edit : {w().txtelem, w().txtnos, w().txtapoio}) {
      SCOPED_TRACE((edit->objectName() + " " + typed).toStdString());
      shown.clear();
      enterCount(edit, typed);
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0].icon, plat::MsgIcon::None);
      EXPECT_EQ(shown[0].buttons, plat::MsgButtons::Ok);
      EXPECT_TRUE(shown[0].text.contains(typed)) << shown[0].text.toStdString();
      EXPECT_TRUE(shown[0].text.contains(QStringLiteral("100000")));
      EXPECT_EQ(w().numelem, bars);
      EXPECT_EQ(w().numnos, nodes);
      EXPECT_EQ(w().numapoio, supports);
      EXPECT_EQ(w().tabelementos->rowCount(), 16);
      EXPECT_EQ(w().tabnos->rowCount(), 16);
      EXPECT_EQ(w().tabapoio->rowCount(), 11);
      EXPECT_EQ(w().tabnos->cell(2, 2), triangle().nodes[1][1]);
      EXPECT_EQ(w().tabnos->cell(4, 2), triangle().nodes[1][3]);
      edit->setText(plat::IntToStr(edit == w().txtelem  ? bars
                                   : edit == w().txtnos ? nodes
                                                        : supports));
    }
  }
  // The largest count still sizes its table.
  shown.clear();
  enterCount(w().txtapoio, QStringLiteral("100000"));
  EXPECT_EQ(w().numapoio, 100000);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(w().tabapoio->rowCount(), 100001);
  enterCount(w().txtapoio, plat::IntToStr(supports));

  // A count typed without Enter reaches the solve, which refuses it the same way.
  shown.clear();
  w().txtelem->setText(QStringLiteral("999999999"));
  plat::clickButton(w().BtDesenha);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].icon, plat::MsgIcon::None);
  EXPECT_TRUE(shown[0].text.contains(QStringLiteral("999999999")));
  EXPECT_EQ(w().numelem, bars);
}

TEST_F(WorkingWindowTest, AFileDeclaringHugeCountsIsRefusedBeforeAnyTableChanges) {
  typeTriangle();
  w().salvo = false;
  const struct {
    const char* name;
    QByteArray bytes;
  } files[] = {
      {"bars.qnr", "100000000\r\n1 1 2 1000 1\r\n"},
      {"max.qnr", "2147483647\r\n"},
      {"nodes.qnr", "1\r\n1 1 2 1000 1\r\n\r\n999999999\r\n1 0 0 0 0\r\n"},
      {"supports.qnr", "0\r\n\r\n0\r\n\r\n100001\r\n1 2\r\n"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    boxes.clear();
    writeFile(dir.filePath(f.name), f.bytes);
    chosenFile = dir.filePath(f.name);
    plat::clickAction(w().mnuAbrir);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("100000"))) << boxes[0].toStdString();
    EXPECT_EQ(w().numelem, 3);
    EXPECT_EQ(w().txtelem->text(), QStringLiteral("3"));
    EXPECT_EQ(w().tabelementos->rowCount(), 16);
    EXPECT_EQ(w().tabnos->rowCount(), 16);
    EXPECT_EQ(w().tabapoio->rowCount(), 11);
    EXPECT_EQ(w().tabelementos->cell(2, 1), triangle().bars[0][1]);
  }
}

// The dialogs open in the user's folder every time, never where an earlier
// dialog was left.
TEST_F(WorkingWindowTest, BothFileDialogsOpenInTheUsersFolder) {
  std::vector<plat::FileDialogRequest> asked;
  plat::setFileDialogHook([&](const plat::FileDialogRequest& r) -> std::optional<QString> {
    asked.push_back(r);
    return std::nullopt;
  });
  plat::clickAction(w().mnuAbrir);
  plat::clickAction(w().mnuSalvarComo);
  ASSERT_EQ(asked.size(), 2u);
  for (const auto& r : asked)
    EXPECT_EQ(r.directory, QDir::homePath()) << r.objectName.toStdString();
}

TEST_F(WorkingWindowTest, KeysInTheCountsAndEditsInTheGridsAreUnsavedEdits) {
  key(w().txtapoio, Qt::Key_A, "a");
  EXPECT_FALSE(w().salvo);
  w().salvo = true;
  key(w().tabnos, Qt::Key_A, "a");
  EXPECT_FALSE(w().salvo);
  w().salvo = true;
  w().tabapoio->setCell(2, 1, "FH");  // as an editor commits a cell
  EXPECT_FALSE(w().salvo);
}

TEST_F(WorkingWindowTest, NovoEmptiesTablesAndEditsButKeepsTheRowCounts) {
  typeOneBar();
  enterCount(w().txtelem, "20");
  w().nomearq = "/tmp/x.qnr";
  plat::clickAction(w().mnuNovo);
  EXPECT_EQ(w().tabelementos->rowCount(), 21);
  EXPECT_EQ(w().tabnos->cell(2, 2), QString());
  EXPECT_EQ(w().tabapoio->cell(2, 1), QString());
  EXPECT_EQ(w().tabnos->cell(1, 0), QStringLiteral("  Nó"));
  EXPECT_EQ(w().txtelem->text(), QString());
  EXPECT_EQ(w().numelem, 20);
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Quenara"));
  EXPECT_TRUE(w().nomearq.isEmpty());
  EXPECT_TRUE(w().salvo);
}

TEST_F(WorkingWindowTest, SairWithUnsavedEditsOffersSavingAndTheNextSairEnds) {
  w().salvo = false;
  plat::clickAction(w().mnuSair);
  EXPECT_EQ(dialogs, QStringList{"SaveDialog1"});
  EXPECT_TRUE(w().isVisible());
  EXPECT_TRUE(w().salvo);
  plat::clickAction(w().mnuSair);
  EXPECT_FALSE(w().isVisible());
}

TEST_F(WorkingWindowTest, TheCloseBoxEndsTheProgramEvenWithUnsavedEdits) {
  w().salvo = false;
  w().close();
  EXPECT_FALSE(w().isVisible());
  EXPECT_TRUE(dialogs.isEmpty());
}

TEST_F(WorkingWindowTest, OpeningTheExampleFillsCountsTablesAndCaption) {
  // A path longer than 50 characters is kept whole.
  const QString path = dir.filePath("uma pasta com um nome bem comprido/exemplo de treliça.qnr");
  QDir().mkpath(QFileInfo(path).path());
  writeFile(path, exampleFile);
  chosenFile = path;
  w().salvo = false;
  plat::clickButton(w().findChild<QToolButton*>("ToolButton2"));
  EXPECT_EQ(dialogs, QStringList{"OpenDialog1"});
  EXPECT_EQ(w().numelem, 2);
  EXPECT_EQ(w().numnos, 3);
  EXPECT_EQ(w().numapoio, 2);
  EXPECT_EQ(w().txtnos->text(), QStringLiteral("3"));
  EXPECT_EQ(w().tabelementos->rowCount(), 16);
  EXPECT_EQ(w().tabnos->rowCount(), 16);
  EXPECT_EQ(w().tabapoio->rowCount(), 11);
  EXPECT_EQ(w().tabnos->cell(5, 2), QStringLiteral("-5"));
  EXPECT_EQ(w().tabapoio->cell(2, 1), QStringLiteral("FH"));
  EXPECT_EQ(w().tabapoio->cell(2, 2), QStringLiteral("FV"));
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Quenara - [") + path + "]");
  EXPECT_EQ(w().nomearq, path);
  EXPECT_TRUE(w().salvo);
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(WorkingWindowTest, AFileWithSixteenBarsAndElevenSupportsGrowsTheTables) {
  QByteArray bytes = "16\r\n";
  for (int i = 1; i <= 16; ++i) bytes += "1 1 2 1 1\r\n";
  bytes += "\r\n0\r\n\r\n11\r\n";
  for (int i = 1; i <= 11; ++i) bytes += "1 0\r\n";
  writeFile(dir.filePath("big.qnr"), bytes);
  chosenFile = dir.filePath("big.qnr");
  plat::clickAction(w().mnuAbrir);
  EXPECT_EQ(w().tabelementos->rowCount(), 17);
  EXPECT_EQ(w().tabapoio->rowCount(), 12);
}

TEST_F(WorkingWindowTest, ACancelledOpenTouchesNothingButTheCaption) {
  typeOneBar();
  chosenFile.reset();
  plat::clickAction(w().mnuAbrir);
  EXPECT_EQ(w().tabnos->cell(4, 2), QStringLiteral("10"));
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Quenara"));
  EXPECT_FALSE(w().salvo);
}

// Before, a refused file already named the caption and the current file
// while the tables still held the model before it, so the next "&Salvar"
// wrote that model over the refused file: a file with one line "fim" after
// its last support was gone after the next save. A refused open changes
// nothing, whatever refused it, and the next save writes to the file the
// tables came from.
TEST_F(WorkingWindowTest, ARefusedOpenChangesNothingAndTheNextSaveWritesTheFileBeforeIt) {
  const struct {
    const char* name;
    QByteArray bytes;  // empty: the file does not exist
  } refused[] = {
      {"token.qnr", "1\r\n1 1 2 1000 1\r\n\r\n1\r\n1 0;5 0 0 0\r\n\r\n0\r\n"},
      {"counts.qnr",
       "1\r\n1 1 2 1 1\r\n2 2 3 1 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 1 0 0 0\r\n3 2 0 0 "
       "0\r\n\r\n0\r\n"},
      {"short.qnr", "2\r\n1 1 2 1000 1\r\n"},
      // Each count one short of its rows: before, the support row left over
      // was dropped without a word, and "&Salvar" wrote the file without it.
      {"fewbars.qnr",
       "2\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n3 1 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 4 0 0 "
       "0\r\n3 4 3 10 0\r\n\r\n3\r\n1 2\r\n2 0\r\n3 1\r\n"},
      {"fewnodes.qnr",
       "3\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n3 1 3 1000 1\r\n\r\n2\r\n1 0 0 0 0\r\n2 4 0 0 "
       "0\r\n3 4 3 10 0\r\n\r\n3\r\n1 2\r\n2 0\r\n3 1\r\n"},
      {"fewsupports.qnr",
       "3\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n3 1 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 4 0 0 "
       "0\r\n3 4 3 10 0\r\n\r\n2\r\n1 2\r\n2 0\r\n3 1\r\n"},
      {"huge.qnr", "0\r\n\r\n100000000\r\n"},
      {"missing.qnr", {}},
  };
  const QString a = dir.filePath("a.qnr");
  const auto clickSave = [&](bool toolButton) {
    if (toolButton)
      plat::clickButton(w().findChild<QToolButton*>("ToolButton3"));
    else
      plat::clickAction(w().mnuSalvar);
  };
  for (const auto& f : refused)
    for (const bool toolButton : {false, true}) {
      SCOPED_TRACE(std::string(f.name) + (toolButton ? ", tool button" : ", menu"));
      start();
      boxes.clear();
      dialogs.clear();
      writeFile(a, exampleFile);
      chosenFile = a;
      plat::clickAction(w().mnuAbrir);
      ASSERT_TRUE(boxes.isEmpty());
      w().tabnos->setCell(4, 2, "7");  // an edit of the model read
      const TrussTables tables = w().tables();
      const QString caption = w().windowTitle();
      const QString b = dir.filePath(f.name);
      QFile::remove(b);
      if (!f.bytes.isEmpty()) writeFile(b, f.bytes);

      chosenFile = b;
      plat::clickAction(w().mnuAbrir);
      ASSERT_EQ(boxes.size(), 1);
      EXPECT_EQ(w().nomearq, a);
      EXPECT_EQ(w().windowTitle(), caption);
      EXPECT_EQ(w().tables().bars, tables.bars);
      EXPECT_EQ(w().tables().nodes, tables.nodes);
      EXPECT_EQ(w().tables().supports, tables.supports);
      EXPECT_EQ((std::array{w().numelem, w().numnos, w().numapoio}), (std::array{2, 3, 2}));
      EXPECT_EQ(w().txtelem->text(), QStringLiteral("2"));
      EXPECT_EQ(w().tabelementos->rowCount(), 16);
      EXPECT_FALSE(w().salvo);

      chosenFile.reset();
      clickSave(toolButton);
      EXPECT_EQ(dialogs, (QStringList{"OpenDialog1", "OpenDialog1"}));
      QByteArray expected = exampleFile;
      expected.replace("2 2 2 0 -5", "2 2 2 7 -5");
      EXPECT_EQ(readFile(a), expected);
      EXPECT_EQ(readFile(b), f.bytes);
      EXPECT_EQ(QFile::exists(b), !f.bytes.isEmpty());
      EXPECT_TRUE(w().salvo);
    }
}

// Without a file before it, "&Salvar" after a refused open asks for one.
TEST_F(WorkingWindowTest, ARefusedOpenWithoutAFileBeforeItLeavesSalvarAsking) {
  typeOneBar();
  const TrussTables tables = w().tables();
  const QString caption = w().windowTitle();
  const QString b = dir.filePath("fim.qnr");
  const QByteArray bytes = "2\r\n1 1 2 1000 1\r\n\r\n0\r\n\r\n0\r\nfim\r\n";
  writeFile(b, bytes);
  chosenFile = b;
  plat::clickAction(w().mnuAbrir);
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(w().nomearq.isEmpty());
  EXPECT_EQ(w().windowTitle(), caption);
  EXPECT_EQ(w().tables().bars, tables.bars);
  EXPECT_EQ(w().tables().nodes, tables.nodes);

  chosenFile.reset();
  plat::clickButton(w().findChild<QToolButton*>("ToolButton3"));
  EXPECT_EQ(dialogs, (QStringList{"OpenDialog1", "SaveDialog1"}));
  EXPECT_EQ(readFile(b), bytes);
}

// The triangle of three bars pulled at node 3 whose support count says 2
// over three rows: before, it opened with two supports and no word, showed
// bar forces where the model has none, and "&Salvar" wrote it back without
// its third support. It is refused naming the count, and the file stays.
TEST_F(WorkingWindowTest, ASupportCountBelowItsRowsIsRefusedAndTheFileKeepsItsRows) {
  const QString path = dir.filePath("triangulo.qnr");
  const QByteArray bytes =
      "3\r\n1 1 2 1000 1\r\n2 2 3 1000 1\r\n3 1 3 1000 1\r\n\r\n3\r\n1 0 0 0 0\r\n2 4 0 0 "
      "0\r\n3 4 3 10 0\r\n\r\n2\r\n1 2\r\n2 0\r\n3 1\r\n";
  writeFile(path, bytes);
  chosenFile = path;
  plat::clickAction(w().mnuAbrir);
  EXPECT_EQ(boxes, QStringList{"Arquivo de dados inválido, linha 11: a contagem de apoios é 2, mas "
                               "o bloco tem mais linhas."});
  EXPECT_EQ(w().numapoio, 0);
  EXPECT_TRUE(w().nomearq.isEmpty());
  chosenFile.reset();
  plat::clickAction(w().mnuSalvar);
  EXPECT_EQ(dialogs, (QStringList{"OpenDialog1", "SaveDialog1"}));
  EXPECT_EQ(readFile(path), bytes);
}

// Before, a bar count above the bar rows shifted the rest of the file into
// the tables without a word. Such a file is refused naming the count and its
// line, and the tables and counts stay as they were.
TEST_F(WorkingWindowTest, AFileWhoseCountsAndRowsDisagreeLeavesTheTablesAsTheyWere) {
  typeOneBar();
  const QStringList bar = {w().tabelementos->cell(1, 1), w().tabelementos->cell(4, 1)};
  const QString nodes = w().txtnos->text();
  const int numelem = w().numelem, numnos = w().numnos, rows = w().tabelementos->rowCount();
  QByteArray bytes = "16\r\n";
  for (int i = 1; i <= 15; ++i) bytes += "7 1 2 5 5\r\n";
  bytes += "\r\n3\r\n1 0 0 0 0\r\n2 2 2 0 -5\r\n3 4 0 0 0\r\n\r\n2\r\n1 2\r\n3 3\r\n";
  writeFile(dir.filePath("shifted.qnr"), bytes);
  chosenFile = dir.filePath("shifted.qnr");
  plat::clickAction(w().mnuAbrir);
  EXPECT_EQ(boxes, QStringList{"Arquivo de dados inválido, linha 1: a contagem de barras é 16, mas "
                               "o bloco tem 15 linhas."});
  EXPECT_EQ(w().numelem, numelem);
  EXPECT_EQ(w().numnos, numnos);
  EXPECT_EQ(w().txtnos->text(), nodes);
  EXPECT_EQ(w().tabelementos->rowCount(), rows);
  EXPECT_EQ((QStringList{w().tabelementos->cell(1, 1), w().tabelementos->cell(4, 1)}), bar);
  EXPECT_EQ(w().tabelementos->cell(1, 2), QString());
}

// A file some editor saved in UTF-8 with a byte-order mark, an empty line
// among its bars and a word after its last support opens and saves as usual.
TEST_F(WorkingWindowTest, AFileWithAMarkAnEmptyLineAndAWordAtTheEndOpens) {
  const QString path = dir.filePath("editado.qnr");
  QByteArray bytes = "\xEF\xBB\xBF" + exampleFile + "fim\n";
  bytes.replace("1000 1\r\n2 2 3", "1000 1\n\n2 2 3");
  writeFile(path, bytes);
  chosenFile = path;
  plat::clickAction(w().mnuAbrir);
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
  EXPECT_EQ((std::array{w().numelem, w().numnos, w().numapoio}), (std::array{2, 3, 2}));
  EXPECT_EQ(w().tabapoio->cell(2, 2), QStringLiteral("FV"));
  EXPECT_EQ(w().nomearq, path);
  plat::clickAction(w().mnuSalvar);
  EXPECT_EQ(readFile(path), exampleFile);
}

TEST_F(WorkingWindowTest, SalvarWithoutAFileAsksForOneAndWritesTheTablesCounts) {
  typeOneBar();
  w().tabapoio->setCell(2, 1, "fh");
  w().tabapoio->setCell(2, 2, "Mh");
  w().txtelem->setText("5");  // typed but never entered: the table holds 1 bar
  chosenFile = dir.filePath("novo.qnr");
  plat::clickButton(w().findChild<QToolButton*>("ToolButton3"));
  EXPECT_EQ(dialogs, QStringList{"SaveDialog1"});
  EXPECT_EQ(readFile(dir.filePath("novo.qnr")),
            QByteArray("1\r\n1 1 2 1000 1\r\n\r\n2\r\n1 0 0 0 0\r\n2 2 0 10 0\r\n\r\n2\r\n1 2\r\n"
                       "2 0\r\n"));
  EXPECT_EQ(w().tabapoio->cell(2, 1), QStringLiteral("FH"));
  EXPECT_EQ(w().tabapoio->cell(2, 2), QStringLiteral("MH"));
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Quenara - [") + dir.filePath("novo.qnr") + "]");
  EXPECT_TRUE(w().salvo);

  // The next "&Salvar" writes to the same file without asking.
  w().tabnos->setCell(4, 2, "20");
  w().salvo = false;
  plat::clickAction(w().mnuSalvar);
  EXPECT_EQ(dialogs.size(), 1);
  EXPECT_TRUE(readFile(dir.filePath("novo.qnr")).contains("2 2 0 20 0\r\n"));
  EXPECT_TRUE(w().salvo);
}

// Before, a save onto a disk without room marked the tables saved and left
// the old file empty: the bytes were refused only when the buffer was
// flushed, after the writer had looked. Both ways a disk refuses bytes: a
// write limit (everywhere) and a full tmpfs (as root).
TEST_F(WorkingWindowTest, ASaveTheDiskRefusesShowsTheErrorAndKeepsTheFileAndTheUnsavedMark) {
  structlab::testing::FullFileSystem disk;
  for (bool full : {false, true}) {
    SCOPED_TRACE(full ? "full file system" : "write limit");
    if (full && !disk.mounted()) {
      std::cout << "no full file system: " << disk.why() << "\n";
      continue;
    }
    const QString path = full ? disk.filePath("exemplo.qnr") : dir.filePath("exemplo.qnr");
    writeFile(path, exampleFile);
    start();
    boxes.clear();
    typeOneBar();
    w().nomearq = path;
    w().salvo = false;
    std::optional<structlab::testing::WriteLimit> limit;
    if (full) {
      ASSERT_TRUE(disk.fill());
    } else {
      limit.emplace(16);
    }
    plat::clickAction(w().mnuSalvar);
    limit.reset();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(path)) << boxes[0].toStdString();
    EXPECT_EQ(readFile(path), exampleFile);
    EXPECT_FALSE(w().salvo);
    EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files).size(), full ? 2 : 1);
  }
}

TEST_F(WorkingWindowTest, ACancelledSaveAsLeavesAnEmptyNameInTheCaption) {
  w().salvo = false;
  plat::clickAction(w().mnuSalvarComo);
  EXPECT_EQ(w().windowTitle(), QStringLiteral("Quenara - []"));
  EXPECT_TRUE(w().salvo);
}

TEST_F(WorkingWindowTest, ASupportCodeThatIsNoCodeStopsTheSave) {
  typeOneBar();
  w().tabapoio->setCell(2, 2, "rolete");
  chosenFile = dir.filePath("x.qnr");
  w().salvo = false;
  plat::clickAction(w().mnuSalvarComo);
  EXPECT_EQ(boxes.size(), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("x.qnr")));
  EXPECT_FALSE(w().salvo);
}

TEST_F(WorkingWindowTest, ToolButtonNovoRunsTheMenuCommand) {
  typeOneBar();
  plat::clickButton(w().findChild<QToolButton*>("ToolButton1"));
  EXPECT_EQ(w().tabnos->cell(2, 2), QString());
  EXPECT_TRUE(w().salvo);
}

// The cells are read once and kept, each cell written over as it changes, so
// that a solve after an edit does not read tens of thousands of rows again:
// whatever the user or the program changes, the tables read are the cells
// as they stand.
TEST_F(WorkingWindowTest, TheTablesReadAreTheCellsAsTheyStandAfterEveryChange) {
  auto readCells = [](const plat::StringGrid* g, int columns) {
    QVector<QStringList> rows;
    for (int r = 1; r < g->rowCount(); ++r) {
      QStringList cells;
      for (int c = 1; c <= columns; ++c) cells << g->cell(c, r);
      rows << cells;
    }
    return rows;
  };
  const QString path = dir.filePath("tres.qnr");
  writeFile(path, exampleFile);
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a solve, and back", [&] { plat::clickButton(w().BtDesenha), frmdesenho->BtVoltarClick(); }},
      {"a coordinate", [&] { w().tabnos->setCell(2, 3, "5"); }},
      {"a bar's end and its area",
       [&] { w().tabelementos->setCell(3, 2, "1"), w().tabelementos->setCell(5, 3, "2"); }},
      {"a support code", [&] { w().tabapoio->setCell(2, 1, "fv"); }},
      {"a header and the fixed column",
       [&] { w().tabnos->setCell(2, 0, "X"), w().tabnos->setCell(0, 1, "z"); }},
      {"a key in the node count", [&] { key(w().txtnos, Qt::Key_7, "7"); }},
      {"a node count that adds rows", [&] { enterCount(w().txtnos, "20"); }},
      {"a bar count that empties the table", [&] { enterCount(w().txtelem, "2"); }},
      {"a support count", [&] { enterCount(w().txtapoio, "12"); }},
      {"a cell far down", [&] { w().tabnos->setCell(4, 19, "-3"); }},
      {"\"&Novo\"", [&] { plat::clickAction(w().mnuNovo); }},
      {"an opened file", [&] { chosenFile = path, plat::clickAction(w().mnuAbrir); }},
  };
  typeTriangle();
  for (const auto& [what, change] : changes) {
    (void)w().tables();  // read before the change
    change();
    const TrussTables t = w().tables();
    EXPECT_EQ(t.bars, readCells(w().tabelementos, 5)) << what;
    EXPECT_EQ(t.nodes, readCells(w().tabnos, 5)) << what;
    EXPECT_EQ(t.supports, readCells(w().tabapoio, 2)) << what;
  }
  EXPECT_TRUE(boxes.isEmpty()) << boxes.join("; ").toStdString();
}
