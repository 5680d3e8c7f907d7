#pragma once

namespace plat {
class StringGrid;
}  // namespace plat

namespace framelab {

class MainWindow;

// The input tables of the main window as the drawing tools, the deletion,
// the reader and the import fill them: the row of node or bar k, the caption
// above each table and the use count of a section in the sections dialog.
void WriteNodeRow(MainWindow& window, int k);
void WriteBarRow(MainWindow& window, int k);
void WriteNodeCount(MainWindow& window);
void WriteBarCount(MainWindow& window);
// Empties the rows of a table after row `last`; the row count stays.
void ClearRowsAfter(plat::StringGrid* grid, int last);
// Empties row k of the node table, as a node taken back leaves it.
void ClearNodeRow(MainWindow& window, int k);
// The number of bars using section s in the sections dialog's status bar,
// when s is the section the dialog shows.
void WriteSectionUsage(MainWindow& window, int s);

}  // namespace framelab
