#pragma once

#include <Qt>

// The item-data roles that the library's models, proxies, delegates and views pass to each
// other. Nothing registers them: both sides agree only on the numbers, so the numbers never
// change. A number means what its comment says only between the classes that use it; other
// models may answer the same number with a meaning of their own. An absent value (an invalid
// QVariant) means the fact is not set and reads as false, 0 or empty.
enum QZORItemDataRole {
    ItemKeyRole = Qt::UserRole + 1, // QString: the key a list item stands for
    ItemValueRole = ItemKeyRole, // the same role under the name some callers use
    FormatPlainTextRole = Qt::UserRole + 2, // QString: text of a format row's text columns
    FormatSortValueRole = Qt::UserRole + 3, // QString or int: one comparable value per cell
    CheckAlignmentRole = Qt::UserRole + 4, // int (Qt::Alignment): check box placement in a cell
    RowTextRole = Qt::UserRole + 5, // QString: a table model's whole row as given
    FormatLongNameRole = Qt::UserRole + 6, // QString: a format's long name, what completion offers
    FormatSearchTextRole = Qt::UserRole + 7, // QString: what typed text is matched against
    NoDeleteRole = Qt::UserRole + 8, // bool: true on any cell protects the whole row
    BlankRowRole = Qt::UserRole + 9, // bool: the blank new-entry row
    SortFirstRole = Qt::UserRole + 11, // bool: sorts before all other rows
    SortIndexRole = Qt::UserRole + 12, // int: ascending sort position
    ColumnNameRole = Qt::UserRole + 13, // QString header data: a preview column's name
    ColumnWidthRole = Qt::UserRole + 14, // int header data: a preview column's width in characters
    ValidRole = Qt::UserRole + 15, // bool: false marks a cell invalid; absent is valid
    CachedValueRole = Qt::UserRole + 16, // int: 1 on every row of the cached-values model
    InsertTextRole = Qt::UserRole + 20, // QString: what an accordion item inserts
    InsertCursorShiftRole = Qt::UserRole + 21, // int: cursor move after the insertion
    AutoCompleteRole = Qt::UserRole + 22, // bool: offered to the editor's completion
    InsertSelectionLengthRole = Qt::UserRole + 23, // int: characters selected after the insertion
    TreeItemKeyRole = Qt::UserRole + 27, // QString: the key of a selection-tree item
    TreeItemValueRole = TreeItemKeyRole, // the same role under the name some callers use
    DisclosureRole = Qt::UserRole + 29, // int header data: 0 open, 1 closed, absent no button
    MoreFormatsRowRole = Qt::UserRole + 30, // bool: the format catalogue's placeholder row
    CellDelegateRole = Qt::UserRole + 31, // QString (braced QUuid): the cell's own delegate
    FilterAliasesRole = Qt::UserRole + 32, // QStringList: further texts a filter may match
    CheckBoxDisabledRole = Qt::UserRole + 33 // bool header data: the section's check box is disabled
};
