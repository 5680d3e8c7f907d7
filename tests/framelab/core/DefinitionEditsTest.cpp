// The edits of the materials, sections, groups and load cases without any
// window. A deletion that forgets one reference leaves a bar, a section or a
// load naming another entry than before (or none at all, read past the end of
// a table); a counter that drifts lets a used entry be deleted. So every test
// here checks all the references and counters of a small model, not only the
// table that was edited.
#include <gtest/gtest.h>

#include "framelab/core/DefinitionEdits.h"

namespace framelab {
namespace {

// Four bars over five nodes, three materials (steel, concrete, timber), three
// sections (section 3 of timber), three groups and three load cases, every
// counter in step with the references.
Model threeOfEach() {
  // The tables are indexed from 1. resetToNew leaves an entry at index 0 of the node and bar
  // tables and one entry in each definition table, so the five appended nodes are 1 to 5 and the
  // entries added below become 2 and 3.
  Model m;
  m.resetToNew();
  for (int i = 0; i < 5; ++i) m.nos.append({double(i), 0});
  for (int i = 1; i <= 4; ++i) {
    TBar b;
    b.noi = i;
    b.nof = i + 1;
    b.isec = 1;
    b.igrp = 1;
    b.tipel = 1;
    m.barras.append(b);
    // Each bar adds one to the bar count of both its end nodes, so nodes 2 to 4 count two bars and
    // nodes 1 and 5 count one.
    ++m.nos[i].nbar;
    ++m.nos[i + 1].nbar;
  }
  // Materials are appended with a use count of 0. The two insertSection calls below raise those
  // counts to 1, which later tests assert.
  m.materiais.append({QStringLiteral("Concreto"), 3e10, 2500, 0});
  m.materiais.append({QStringLiteral("Madeira"), 1e10, 600, 0});
  insertSection(m, QStringLiteral("Viga"), 2, 0.1, 0.002);
  insertSection(m, QStringLiteral("Caibro"), 3, 0.01, 1e-5);
  insertGroup(m, QStringLiteral("Pilares"));
  insertGroup(m, QStringLiteral("Vigas"));
  // Each insertLoadCase also adds a column to the node and bar load tables cargc and cargd.
  insertLoadCase(m, QStringLiteral("Vento"));
  insertLoadCase(m, QStringLiteral("Sobrecarga"));
  // Bar k gets section k (bar 4 section 1) and group k (bar 4 group 1).
  for (int b = 1; b <= 4; ++b) {
    // These lines write the indices directly with no counter upkeep, so the counters are set by
    // hand below. Section 1 and group 1 hold bars 1 and 4, hence 2.
    m.barras[b].isec = b <= 3 ? b : 1;
    m.barras[b].igrp = b <= 3 ? b : 1;
  }
  m.secoes[1].nuti = 2;
  m.secoes[2].nuti = 1;
  m.secoes[3].nuti = 1;
  m.grupos[1].nbar = 2;
  m.grupos[2].nbar = 1;
  m.grupos[3].nbar = 1;
  return m;
}

// Empty and blank names fit. Semicolons, line breaks (U+2028 included), tabs, other control
// characters and characters the file cannot store are refused, while the euro and trade-mark signs
// fit.
TEST(DefinitionNamesTest, aNameTheDataFileCannotHoldIsRecognised) {
  const struct {
    const char* name;
    bool fits;
  } cases[] = {
      {"Aço", true},   {"", true},          {"  ", true},        {"Viga 20x40", true},
      {"a;b", false},  {";", false},        {"a\nb", false},     {"a\r", false},
      {"\r\n", false}, {"x\u2028y", false}, {"Seção; 2", false}, {"a\x1a", false},
      {"a\tb", false}, {"Aço €™", true},    {"Łódź", false},     {"梁", false},
      {"a😀", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nameFitsDataFile(QString::fromUtf8(c.name)), c.fits) << c.name;
  // A name of exactly kMaxNameLength characters fits even in a character outside plain ASCII, and
  // one character more is refused whatever it is.
  EXPECT_TRUE(nameFitsDataFile(QString(kMaxNameLength, QChar(0xE7))));
  EXPECT_FALSE(nameFitsDataFile(QString(kMaxNameLength + 1, QChar('x'))));
}

// The refusal says what the name holds that the file cannot: the character
// (also one beyond the basic plane, whole), or its length.
TEST(DefinitionNamesTest, theRefusalNamesTheCharacter) {
  // nameFault gives an empty string for a name that fits. Otherwise it gives one message for a
  // separator or control character, one naming the unstorable character with its code point, or
  // one for the length. The emoji is reported as a single character, U+1F600, not as its two
  // UTF-16 halves.
  const struct {
    QString name;
    const char* fault;
  } cases[] = {
      {QStringLiteral("Aço"), ""},
      {QStringLiteral("a;b"),
       "O nome não pode conter ponto e vírgula (;), quebra de linha ou caractere de controle."},
      {QString::fromUtf8("Łódź"),
       "O nome não pode conter o caractere \"Ł\" (U+0141), que o arquivo de dados não guarda."},
      {QString::fromUtf8("Viga 梁"),
       "O nome não pode conter o caractere \"梁\" (U+6881), que o arquivo de dados não guarda."},
      {QString::fromUtf8("a😀"),
       "O nome não pode conter o caractere \"😀\" (U+1F600), que o arquivo de dados não guarda."},
      {QString(kMaxNameLength + 1, QChar('x')), "O nome não pode ter mais de 255 caracteres."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nameFault(c.name), QString::fromUtf8(c.fault)) << c.name.toStdString();
}

// findName returns the index of the entry whose name matches exactly, case and spaces included, or
// 0 when none does. The entry at index except is skipped, so an entry keeps its own name without
// colliding. Material 1, made by resetToNew, is "Aço".
TEST(DefinitionNamesTest, namesCompareExactlyAndTheOwnEntryCanBeLeftOut) {
  Model m;
  m.resetToNew();
  insertMaterial(m, QStringLiteral("Concreto"), 1, 1);
  const struct {
    const char* name;
    int except;
    int found;
  } cases[] = {
      {"Aço", 0, 1}, {"aço", 0, 0},      {"Aço ", 0, 0},     {" Aço", 0, 0}, {"Concreto", 0, 2},
      {"Aço", 1, 0}, {"Concreto", 1, 2}, {"Concreto", 2, 0}, {"", 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(findName(m.materiais, QString::fromUtf8(c.name), c.except), c.found)
        << c.name << " except " << c.except;
}

// A name longer than a dialog takes, read from a file, is kept when its entry
// is edited without a new name; typed anew, for this entry or another, it is
// refused as any name of that length is.
TEST(DefinitionNamesTest, aLongNameFromAFileIsKeptButNotTyped) {
  // The 300-character name is appended directly as group 2 and load case 2. Only except 2 marks it
  // as that entry's own unchanged name; any other except, including one past the table, gets
  // Unwritable.
  Model m;
  m.resetToNew();
  const QString read(300, QChar(0xE7));
  m.grupos.append({read, 0, 0});
  m.carregamentos.append({read, 0, 0});
  const QString typed(kMaxNameLength + 1, QChar('x'));
  const struct {
    const char* what;
    QString name;
    int except;
    NameCheck check;
  } cases[] = {
      {"kept by its own entry", read, 2, NameCheck::Fits},
      {"given to another entry", read, 1, NameCheck::Unwritable},
      {"given to a new entry", read, 0, NameCheck::Unwritable},
      {"typed for the entry", typed, 2, NameCheck::Unwritable},
      {"typed, one character shorter", typed.left(kMaxNameLength), 2, NameCheck::Fits},
      {"an entry past the table", read, 3, NameCheck::Unwritable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(checkName(m.grupos, c.name, c.except), c.check);
    EXPECT_EQ(checkName(m.carregamentos, c.name, c.except), c.check);
  }
}

// Entry 1 of each table is refused, as are group 0 and a material past the table. An entry is kept
// while anything names it, even with its counter at 0, or while any counter of it is nonzero, even
// when nothing names it.
TEST(DefinitionEditsTest, whichEntriesMayBeEditedOrDeleted) {
  Model m = threeOfEach();
  m.grupos[3].nbar = 0;     // counter 0, but bar 3 still names group 3
  m.materiais[3].nuti = 0;  // counter 0, but section 3 still names material 3
  m.grupos.append({QStringLiteral("Lido"), 2, 0});  // a node count read from a file
  m.cargc[2][2] = {0, 5, 0};                        // a load of case 2 that no counter holds
  // These add load case 4, group 5, section 4 and material 4, all unused. Section 4 sits on
  // material 2, which raises that material's count.
  insertLoadCase(m, QStringLiteral("Vazio"));
  insertGroup(m, QStringLiteral("Vazio"));
  insertSection(m, QStringLiteral("Livre"), 2, 1, 1);
  insertMaterial(m, QStringLiteral("Livre"), 1, 1);

  // Material 1 and section 1 cannot be edited, while material 2 and the new section 4 can.
  // Material 5 lies past the table.
  EXPECT_FALSE(canEditMaterial(m, 1));
  EXPECT_TRUE(canEditMaterial(m, 2));
  EXPECT_FALSE(canEditMaterial(m, 5));
  EXPECT_FALSE(canEditSection(m, 1));
  EXPECT_TRUE(canEditSection(m, 4));

  const struct {
    const char* what;
    bool (*rule)(const Model&, int);
    int k;
    bool deletable;
  } cases[] = {
      {"material 1", canDeleteMaterial, 1, false},
      {"material used by a section", canDeleteMaterial, 2, false},
      {"material named by a section, counter 0", canDeleteMaterial, 3, false},
      {"unused material", canDeleteMaterial, 4, true},
      {"material beyond the table", canDeleteMaterial, 5, false},
      {"section 1", canDeleteSection, 1, false},
      {"section used by a bar", canDeleteSection, 2, false},
      {"unused section", canDeleteSection, 4, true},
      {"group 1", canDeleteGroup, 1, false},
      {"group with a bar", canDeleteGroup, 2, false},
      {"group named by a bar, counter 0", canDeleteGroup, 3, false},
      {"group counting nodes", canDeleteGroup, 4, false},
      {"empty group", canDeleteGroup, 5, true},
      {"group 0", canDeleteGroup, 0, false},
      {"load case 1", canDeleteLoadCase, 1, false},
      {"case with a load no counter holds", canDeleteLoadCase, 2, false},
      {"case without loads", canDeleteLoadCase, 3, true},
      {"new case", canDeleteLoadCase, 4, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.rule(m, c.k), c.deletable) << c.what;

  // Either counter of a load case alone, nodes or bars, blocks its deletion even with no load in
  // its columns.
  m.carregamentos[3].nno = 1;
  EXPECT_FALSE(canDeleteLoadCase(m, 3)) << "case counting a loaded node";
  m.carregamentos[3].nno = 0;
  m.carregamentos[3].nbar = 1;
  EXPECT_FALSE(canDeleteLoadCase(m, 3)) << "case counting a loaded bar";
}

// Moving section 2 to material 1 leaves concrete with no section. Deleting it shifts timber down
// to index 2, section 3's imat follows from 3 to 2, and each counter travels with its entry: steel
// 2 (sections 1 and 2), timber 1.
TEST(DefinitionEditsTest, deletingAMaterialKeepsEverySectionOnItsMaterial) {
  Model m = threeOfEach();
  // Section 2 moves to steel, so concrete (material 2) is unused.
  editSection(m, 2, QStringLiteral("Viga"), 1, 0.1, 0.002);
  ASSERT_EQ(m.materiais[2].nuti, 0);
  ASSERT_TRUE(deleteMaterial(m, 2));

  ASSERT_EQ(m.nmat(), 2);
  EXPECT_EQ(m.materiais[2].nome, QStringLiteral("Madeira"));
  EXPECT_EQ(m.materiais[2].nuti, 1);
  EXPECT_EQ(m.materiais[1].nuti, 2);
  EXPECT_EQ(m.secoes[1].imat, 1);
  EXPECT_EQ(m.secoes[2].imat, 1);
  EXPECT_EQ(m.secoes[3].imat, 2);  // still timber
  EXPECT_FALSE(deleteMaterial(m, 2)) << "timber is still used";
  // Material 1 stays refused in any case. A refused deleteMaterial returns false and leaves the
  // table as it was.
  EXPECT_FALSE(deleteMaterial(m, 1));
  EXPECT_EQ(m.nmat(), 2);
}

TEST(DefinitionEditsTest, aMaterialEditChangesOnlyThatMaterial) {
  Model m = threeOfEach();
  editMaterial(m, 3, QStringLiteral("Pinho"), 1.2e10, 550);
  EXPECT_EQ(m.materiais[3].nome, QStringLiteral("Pinho"));
  EXPECT_DOUBLE_EQ(m.materiais[3].els, 1.2e10);
  EXPECT_DOUBLE_EQ(m.materiais[3].pesp, 550);
  EXPECT_EQ(m.materiais[3].nuti, 1);
  EXPECT_EQ(m.materiais[2].nome, QStringLiteral("Concreto"));
  // Index 4 is past the three materials, so editMaterial throws std::out_of_range.
  EXPECT_THROW(editMaterial(m, 4, QStringLiteral("x"), 1, 1), std::out_of_range);
}

TEST(DefinitionEditsTest, sectionsMoveTheirMaterialsCounters) {
  Model m = threeOfEach();
  ASSERT_EQ(m.materiais[1].nuti, 1);
  ASSERT_EQ(m.materiais[2].nuti, 1);
  ASSERT_EQ(m.materiais[3].nuti, 1);

  // insertSection returns the new index, 4 here, with a use count of 0, and raises its material's
  // count: timber goes from 1 to 2.
  const int s = insertSection(m, QStringLiteral("Nova"), 3, 2, 3);
  EXPECT_EQ(s, 4);
  EXPECT_EQ(m.secoes[4].nuti, 0);
  EXPECT_EQ(m.materiais[3].nuti, 2);

  // Saving again with the same material must not count it twice, while switching material moves
  // one use from the old material to the new one.
  editSection(m, 4, QStringLiteral("Nova"), 3, 2, 3);  // same material
  EXPECT_EQ(m.materiais[3].nuti, 2);
  editSection(m, 4, QStringLiteral("Nova"), 2, 2, 3);  // timber -> concrete
  EXPECT_EQ(m.materiais[3].nuti, 1);
  EXPECT_EQ(m.materiais[2].nuti, 2);

  // Deleting the section gives its use back to its material, restoring all three counts to 1.
  ASSERT_TRUE(deleteSection(m, 4));
  EXPECT_EQ(m.nsec(), 3);
  EXPECT_EQ(m.materiais[1].nuti, 1);
  EXPECT_EQ(m.materiais[2].nuti, 1);
  EXPECT_EQ(m.materiais[3].nuti, 1);

  // A material that does not exist is refused before anything changes.
  EXPECT_THROW(insertSection(m, QStringLiteral("x"), 4, 1, 1), std::out_of_range);
  // Material 0 is refused just as material 4 is, and neither call leaves a section added or
  // renamed.
  EXPECT_THROW(editSection(m, 2, QStringLiteral("x"), 0, 1, 1), std::out_of_range);
  EXPECT_EQ(m.nsec(), 3);
  EXPECT_EQ(m.secoes[2].nome, QStringLiteral("Viga"));
}

// Bar 2 is moved to section 1 first, since a section named by a bar cannot be deleted. Afterwards
// "Caibro" becomes section 2 and bar 3's isec follows it.
TEST(DefinitionEditsTest, deletingASectionKeepsEveryBarOnItsSection) {
  Model m = threeOfEach();
  m.barras[2].sel = true;
  assignSectionToSelectedBars(m, 1);  // section 2 now unused
  ASSERT_TRUE(deleteSection(m, 2));

  EXPECT_EQ(m.nsec(), 2);
  EXPECT_EQ(m.secoes[2].nome, QStringLiteral("Caibro"));
  const int isec[] = {1, 1, 2, 1};
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(m.barras[b].isec, isec[b - 1]) << "bar " << b;
  // Section 1 now holds bars 1, 2 and 4. Concrete's count falls to 0 because the deleted section
  // was its only one.
  EXPECT_EQ(m.secoes[1].nuti, 3);
  EXPECT_EQ(m.secoes[2].nuti, 1);
  EXPECT_EQ(m.materiais[2].nuti, 0) << "concrete lost its only section";
}

TEST(DefinitionEditsTest, assigningASectionMovesTheCountersAndClearsTheBarSelection) {
  Model m = threeOfEach();
  m.barras[1].sel = m.barras[3].sel = m.barras[4].sel = true;
  m.nbarsel = 3;
  m.nos[2].sel = true;
  m.nnosel = 1;

  // Bars 1 and 4 move from section 1 to section 3, taking section 1 from 2 to 0 and section 3 from
  // 1 to 3. Bar 2 is not selected and keeps section 2.
  assignSectionToSelectedBars(m, 3);

  const int isec[] = {3, 2, 3, 3};
  for (int b = 1; b <= 4; ++b) {
    EXPECT_EQ(m.barras[b].isec, isec[b - 1]) << "bar " << b;
    EXPECT_FALSE(m.barras[b].sel) << "bar " << b;
  }
  EXPECT_EQ(m.secoes[1].nuti, 0);
  EXPECT_EQ(m.secoes[2].nuti, 1);
  EXPECT_EQ(m.secoes[3].nuti, 3) << "bar 3 already had it and counts once";
  EXPECT_EQ(m.nbarsel, 0);
  EXPECT_EQ(m.nnosel, 1);
  EXPECT_TRUE(m.nos[2].sel) << "nodes keep their selection";
}

TEST(DefinitionEditsTest, deletingAGroupKeepsEveryBarInItsGroup) {
  Model m = threeOfEach();
  m.barras[2].sel = true;
  // Bar 2 moves from group 2 to group 3, emptying group 2 so it can be deleted. "Vigas" then
  // shifts down to index 2 with its two bars.
  assignGroupToSelectedBars(m, 3);
  EXPECT_EQ(m.grupos[2].nbar, 0);
  EXPECT_EQ(m.grupos[3].nbar, 2);
  ASSERT_TRUE(deleteGroup(m, 2));

  ASSERT_EQ(m.ngrp(), 2);
  EXPECT_EQ(m.grupos[2].nome, QStringLiteral("Vigas"));
  EXPECT_EQ(m.grupos[2].nbar, 2);
  const int igrp[] = {1, 2, 2, 1};
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(m.barras[b].igrp, igrp[b - 1]) << "bar " << b;
  EXPECT_FALSE(deleteGroup(m, 1));
  EXPECT_FALSE(deleteGroup(m, 2));

  renameGroup(m, 1, QStringLiteral("Todos"));
  EXPECT_EQ(m.grupos[1].nome, QStringLiteral("Todos"));
  // Only two groups are left, so group 3 is past the table and renameGroup throws.
  EXPECT_THROW(renameGroup(m, 3, QStringLiteral("x")), std::out_of_range);
}

TEST(DefinitionEditsTest, selectingAGroupAddsItsBarsOnce) {
  Model m = threeOfEach();
  m.barras[4].sel = true;  // a bar of group 1 already selected
  m.barras[2].sel = true;  // and one of group 2
  m.nbarsel = 2;
  // Group 1 holds bars 1 and 4, and bar 4 is already selected, so only bar 1 is added and nbarsel
  // goes from 2 to 3, not 4. Bar 2 of another group stays selected.
  selectGroupBars(m, 1);
  EXPECT_TRUE(m.barras[1].sel);
  EXPECT_TRUE(m.barras[2].sel);
  EXPECT_FALSE(m.barras[3].sel);
  EXPECT_TRUE(m.barras[4].sel);
  EXPECT_EQ(m.nbarsel, 3);

  const int empty = insertGroup(m, QStringLiteral("Vazio"));
  // A group without bars selects nothing and leaves the count unchanged.
  selectGroupBars(m, empty);
  EXPECT_EQ(m.nbarsel, 3);
}

TEST(DefinitionEditsTest, insertingALoadCaseAddsAZeroColumnToBothLoadTables) {
  Model m = threeOfEach();
  m.cargc[2][3] = {1, 2, 3};
  m.cargd[4][2] = -7;
  // The new case becomes column 4 of both tables. cargc has a row for each node 0 to 5 and cargd
  // one for each bar 0 to 4, each row growing to 5 columns with 0 in the new one, while existing
  // loads and the self-weight case stay as they were.
  const int c = insertLoadCase(m, QStringLiteral("Nova"));
  EXPECT_EQ(c, 4);
  EXPECT_EQ(m.cargc.rowCount(), 6);
  EXPECT_EQ(m.cargd.rowCount(), 5);
  for (int n = 0; n <= 5; ++n) {
    ASSERT_EQ(m.cargc[n].size(), 5u);
    EXPECT_EQ(m.cargc[n][4].py, 0);
  }
  for (int b = 0; b <= 4; ++b) {
    ASSERT_EQ(m.cargd[b].size(), 5u);
    EXPECT_EQ(m.cargd[b][4], 0);
  }
  EXPECT_EQ(m.cargc[2][3].mz, 3);
  EXPECT_EQ(m.cargd[4][2], -7);
  EXPECT_EQ(m.cargpp, 1);
}

TEST(DefinitionEditsTest, deletingALoadCaseMovesTheLaterLoadsAndTheSelfWeightWithTheirCase) {
  Model m = threeOfEach();
  m.cargpp = 3;
  m.cargc[2][3] = {1, 2, 3};
  m.carregamentos[3].nno = 1;
  m.cargd[4][3] = -7;
  m.carregamentos[3].nbar = 1;
  m.cargd[1][1] = 5;
  m.carregamentos[1].nbar = 1;

  // Case 3 holds a node load, a bar load and the self weight. All three move with it to index 2,
  // its counters go with its name, and case 1's bar load is untouched.
  ASSERT_TRUE(deleteLoadCase(m, 2));

  ASSERT_EQ(m.ncarg(), 2);
  EXPECT_EQ(m.carregamentos[2].nome, QStringLiteral("Sobrecarga"));
  EXPECT_EQ(m.carregamentos[2].nno, 1);
  EXPECT_EQ(m.carregamentos[2].nbar, 1);
  EXPECT_EQ(m.cargpp, 2);
  for (int n = 0; n <= 5; ++n) ASSERT_EQ(m.cargc[n].size(), 3u);
  for (int b = 0; b <= 4; ++b) ASSERT_EQ(m.cargd[b].size(), 3u);
  EXPECT_EQ(m.cargc[2][2].px, 1);
  EXPECT_EQ(m.cargc[2][2].mz, 3);
  EXPECT_EQ(m.cargd[4][2], -7);
  EXPECT_EQ(m.cargd[1][1], 5);
  // Index 2 is now the former case 3, which carries loads, so a second deletion there is refused.
  EXPECT_FALSE(deleteLoadCase(m, 2)) << "the moved case carries loads";
}

// cargpp names the case carrying the self weight, -1 for none. Deleting that very case gives -1,
// deleting an earlier case lowers it by one (3 with case 2 deleted gives 2), and deleting a later
// case leaves it as it was.
TEST(DefinitionEditsTest, theSelfWeightAfterADeletion) {
  const struct {
    int cargpp, deleted, after;
  } cases[] = {{2, 2, -1}, {3, 2, 2}, {1, 2, 1}, {-1, 3, -1}, {2, 3, 2}};
  for (const auto& c : cases) {
    Model m = threeOfEach();
    m.cargpp = c.cargpp;
    ASSERT_TRUE(deleteLoadCase(m, c.deleted));
    EXPECT_EQ(m.cargpp, c.after) << "self weight in " << c.cargpp << ", case " << c.deleted
                                 << " deleted";
  }
}

// Ticking a case makes it the self-weight case, and unticking the current one sets -1. A case past
// the table throws and cargpp keeps 1, the value threeOfEach starts with.
TEST(DefinitionEditsTest, tickingAndUntickingTheSelfWeight) {
  const struct {
    int before, k;
    bool ticked;
    int after;
  } cases[] = {{1, 3, true, 3}, {1, 1, false, -1}, {-1, 2, true, 2}, {3, 3, true, 3}};
  for (const auto& c : cases) {
    Model m = threeOfEach();
    m.cargpp = c.before;
    setSelfWeightCase(m, c.k, c.ticked);
    EXPECT_EQ(m.cargpp, c.after) << c.before << " " << c.k << " " << c.ticked;
  }
  Model m = threeOfEach();
  EXPECT_THROW(setSelfWeightCase(m, 4, true), std::out_of_range);
  EXPECT_EQ(m.cargpp, 1);
}

// Each clear resets the flags and the count of its own kind only.
TEST(DefinitionEditsTest, clearingTheSelectionOfOneKindLeavesTheOther) {
  Model m = threeOfEach();
  m.barras[1].sel = m.barras[2].sel = true;
  m.nbarsel = 2;
  m.nos[1].sel = true;
  m.nnosel = 1;
  clearBarSelection(m);
  EXPECT_EQ(m.nbarsel, 0);
  EXPECT_FALSE(m.barras[1].sel);
  EXPECT_TRUE(m.nos[1].sel);
  EXPECT_EQ(m.nnosel, 1);
  clearNodeSelection(m);
  EXPECT_EQ(m.nnosel, 0);
  EXPECT_FALSE(m.nos[1].sel);
}

}  // namespace
}  // namespace framelab
