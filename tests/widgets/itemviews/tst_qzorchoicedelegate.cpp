/*
 * Drives the choice delegate through the life of an editor: configure the delegate, create the
 * combo box, load it from the model, change it, and write it back. Most tests call these steps
 * directly without a view, so each stage can be checked alone; the last one opens the editor in a
 * real table to cover commit and close. Running through them is the split between the stored
 * choice and the text shown for it. Each test builds its own model and delegate, and the delegate
 * is set up before the editor is created from it.
 */
#include "models/qzoritemdatarole.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/itemviews/qzorchoicedelegate.h"

#include <uiparammodel/validator.h>

#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QtTest>
#include <memory>

#include "modelcheck.h"

using ui::param::model::SingleStringValidator;

namespace {
// Returns null when the delegate gives some other kind of editor, which is deleted here because it
// has no parent to do so. Otherwise the caller owns the combo box.
std::unique_ptr<QZORComboBox> editorFor(const QZORChoiceDelegate &delegate, const QModelIndex &index)
{
    auto *editor = delegate.createEditor(nullptr, QStyleOptionViewItem(), index);
    auto *combo = qobject_cast<QZORComboBox *>(editor);
    if (!combo)
        delete editor;
    return std::unique_ptr<QZORComboBox>(combo);
}

// A separator occupies a position and shows up as an empty string, so the list keeps the combo
// box's own indexes.
QStringList itemTexts(const QComboBox &combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}
} // namespace

class tst_QZORChoiceDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void displayValuesShowWhileChoicesAreStored()
    {
        QStandardItemModel model(1, 1);
        auto tester = checkModel(&model);
        model.setData(model.index(0, 0), QStringLiteral("utf-8"));
        QZORChoiceDelegate delegate;
        // The two lists pair up by position: "utf-8" is stored and "Unicode (UTF-8)" is shown. A
        // value outside the choices, such as "cp1252" below, is shown unchanged.
        delegate.setChoices({"ascii", "utf-8", "latin1"}, {"ASCII", "Unicode (UTF-8)", "Western (ISO 8859-1)"});
        QVERIFY(!delegate.isOptional());
        QCOMPARE(delegate.displayText(QStringLiteral("utf-8"), QLocale()), QStringLiteral("Unicode (UTF-8)"));
        QCOMPARE(delegate.displayText(QStringLiteral("cp1252"), QLocale()), QStringLiteral("cp1252"));

        auto combo = editorFor(delegate, model.index(0, 0));
        QVERIFY(combo);
        QCOMPARE(combo->objectName(), QStringLiteral("acombo"));
        QCOMPARE(combo->maxVisibleItems(), 20);
        // Loading looks up the stored "utf-8" and selects its entry, so the current text is the
        // display value and not the cell's own text.
        delegate.setEditorData(combo.get(), model.index(0, 0));
        QCOMPARE(combo->currentText(), QStringLiteral("Unicode (UTF-8)"));

        QSignalSpy reported(&delegate, &QZORChoiceDelegate::modelSet);
        combo->setCurrentIndex(2);
        delegate.setModelData(combo.get(), &model, model.index(0, 0));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("latin1"));
        // Selecting index 2 and writing back give two reports between them. The last one still
        // carries "utf-8" as the old value, along with the new "latin1".
        QCOMPARE(reported.count(), 2);
        QCOMPARE(reported.last().at(1).toString(), QStringLiteral("utf-8"));
        QCOMPARE(reported.last().at(2).toString(), QStringLiteral("latin1"));
    }

    void aChoiceRoleOfItsOwnKeepsTheDisplayedText()
    {
        QStandardItemModel model(1, 1);
        auto tester = checkModel(&model);
        QZORChoiceDelegate delegate;
        delegate.setChoices({"4326", "3857"}, {"WGS 84", "Web Mercator"});
        // With a separate role the cell holds both halves of the pair: index 1 puts "Web Mercator"
        // in the edit role and "3857" in the choice role. Without it, as in the test above, the
        // cell's text is the choice itself.
        delegate.setChoiceRole(Qt::UserRole + 1);
        auto combo = editorFor(delegate, model.index(0, 0));
        combo->setCurrentIndex(1);
        delegate.setModelData(combo.get(), &model, model.index(0, 0));
        QCOMPARE(model.index(0, 0).data(Qt::EditRole).toString(), QStringLiteral("Web Mercator"));
        QCOMPARE(model.index(0, 0).data(Qt::UserRole + 1).toString(), QStringLiteral("3857"));
    }

    void typedTextIsTrimmedAndValidated()
    {
        QStandardItemModel model(2, 1);
        auto tester = checkModel(&model);
        // Declared before the delegate, which is given its address, so it is destroyed after it.
        SingleStringValidator validator;
        // The message is filled in for good and bad text alike; the return value alone decides.
        validator.setCheck([](const QString &text, QString &message) {
            message = QStringLiteral("Only names");
            return !text.contains(QLatin1Char('/'));
        });
        QZORChoiceDelegate delegate;
        delegate.setEditable(true, &validator);
        delegate.setChoices({"roads", "rivers"});
        // An editable delegate lists an empty choice ahead of the two given, so choices() returns
        // three entries.
        QCOMPARE(delegate.choices(), (QStringList{"", "roads", "rivers"}));
        delegate.setTrim(true);
        delegate.setUpdateValidity(true);

        auto combo = editorFor(delegate, model.index(0, 0));
        delegate.setEditorData(combo.get(), model.index(0, 0));
        // The surrounding spaces are gone from the stored text, and ValidRole is written in the
        // same call.
        combo->lineEdit()->setText(QStringLiteral("  lakes  "));
        delegate.setModelData(combo.get(), &model, model.index(0, 0));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("lakes"));
        QCOMPARE(model.index(0, 0).data(ValidRole).toBool(), true);

        combo->lineEdit()->setText(QStringLiteral("a/b"));
        // The editor was created for row 0 but writes to row 1: the target is the index passed
        // here.
        delegate.setModelData(combo.get(), &model, model.index(1, 0));
        QCOMPARE(model.index(1, 0).data(ValidRole).toBool(), false);
        // This overload takes the text without an editor. Empty text has no slash and would pass
        // the check, yet the cell stays invalid because the validator is not optional yet.
        delegate.setModelData(QString(), &model, model.index(1, 0));
        QCOMPARE(model.index(1, 0).data(ValidRole).toBool(), false);
        validator.setOptional(true);
        // The validator is handed over again after its change. The delegate then reports itself
        // optional, and the same empty text makes the cell valid.
        delegate.setEditable(true, &validator);
        QVERIFY(delegate.isOptional());
        delegate.setModelData(QString(), &model, model.index(1, 0));
        QCOMPARE(model.index(1, 0).data(ValidRole).toBool(), true);
    }

    void itemsIconsAndSeparators_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<bool>("sort");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("sorted") << QStringList{"c", "a", "b"} << true << QStringList{"a", "b", "c"};
        QTest::newRow("unsorted") << QStringList{"c", "a", "b"} << false << QStringList{"c", "a", "b"};
        // The dashes become a separator with empty text. Sorting is on, yet "c" stays ahead of
        // "a": choices are not moved across the separator.
        QTest::newRow("separator is never sorted")
            << QStringList{"c", "-----", "a"} << true << QStringList{"c", "", "a"};
    }
    void itemsIconsAndSeparators()
    {
        QFETCH(QStringList, choices);
        QFETCH(bool, sort);
        QFETCH(QStringList, texts);
        QStandardItemModel model(1, 1);
        QZORChoiceDelegate delegate;
        delegate.setChoices(choices);
        delegate.setSort(sort);
        auto combo = editorFor(delegate, model.index(0, 0));
        QCOMPARE(itemTexts(*combo), texts);
    }

    void iconsServeChoicesByPosition()
    {
        QStandardItemModel model(1, 1);
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::red);
        const QIcon icon(pixmap);
        QZORChoiceDelegate delegate;
        delegate.setChoices({"a", "b", "c", "d", "e"});
        // Three icons for five choices: positions 0 to 2 get one and positions 3 and 4 get none.
        delegate.setIcons({icon, icon, icon});
        auto combo = editorFor(delegate, model.index(0, 0));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(combo->itemIcon(i).isNull(), i >= 3);
        // A single icon is the special case: it serves all the choices, so even the last has one.
        // A new editor is created to see the changed setting.
        delegate.setIcons({icon});
        combo = editorFor(delegate, model.index(0, 0));
        QVERIFY(!combo->itemIcon(4).isNull());
    }

    void noChoicesGiveThePlainEditor()
    {
        QStandardItemModel model(1, 1);
        QZORChoiceDelegate delegate;
        // With no choices set there is nothing for a combo box to offer, so the delegate falls
        // back to another editor. It has no parent, so the pointer owns it.
        std::unique_ptr<QWidget> editor(delegate.createEditor(nullptr, QStyleOptionViewItem(), model.index(0, 0)));
        QVERIFY(editor);
        QVERIFY(!qobject_cast<QZORComboBox *>(editor.get()));
        delegate.setChoices({"wide choice text", "x"});
        // The widest choice sets the minimum width, and the strict comparison demands some room
        // beyond the bare text.
        QVERIFY(delegate.minimumWidth() > QFontMetrics(QApplication::font()).horizontalAdvance("wide choice text"));
    }

    void popupSelectionCommitsAndCloses()
    {
        QStandardItemModel model(1, 1);
        auto tester = checkModel(&model);
        QTableView view;
        QZORChoiceDelegate delegate;
        delegate.setChoices({"roads", "rivers"});
        // The view does not take ownership of a delegate, so one on the stack is allowed.
        view.setItemDelegate(&delegate);
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.edit(model.index(0, 0));
        // The view creates the editor itself, so it is found by the object name the delegate gives
        // it.
        auto *combo = view.findChild<QZORComboBox *>(QStringLiteral("acombo"));
        QVERIFY(combo);
        QSignalSpy closed(&delegate, &QAbstractItemDelegate::closeEditor);
        combo->setCurrentIndex(1);
        // Stands in for picking an entry in the completer's popup; the QString argument selects
        // the text overload of activated(). The index is set first, so the combo box already holds
        // "rivers" when the commit happens.
        Q_EMIT combo->completer()->activated(QStringLiteral("rivers"));
        // Exactly one close: changing the index and activating the entry must not each end the
        // edit.
        QCOMPARE(closed.count(), 1);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("rivers"));
    }
};

QTEST_MAIN(tst_QZORChoiceDelegate)
#include "tst_qzorchoicedelegate.moc"
