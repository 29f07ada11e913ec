/*
 * Tests the feature information widget through its tree view, model, actions and settings. Column
 * widths and expand or collapse choices go to a settings store and are read back by a later
 * display or a new widget, so that store is emptied before each test. Mementos carry paging, open
 * branches and the current cell from one display to another. Some work, such as attribute labels,
 * the row controls and deep expansion, can finish in the event loop after display() has returned,
 * which is why those tests poll with the QTRY macros.
 */
#include "featurefixtures.h"
#include "logcollector.h"
#include "modaldriver.h"
#include "modelcheck.h"
#include "smallstack.h"

#include "featureinfo/qzorfeatureinfomemento.h"
#include "featureinfo/qzorfeatureinfowidget.h"
#include "featureinfo/qzorfeatureinfowidget_p.h"
#include "featureinfo/qzorfeatureitemmodel.h"

#include <qzorcore/qzorsettingsmgr.h>

#include "editors/code/qzorcodedialog.h"
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolTip>

#include <QtTest>

#include <memory>

namespace {

// Key of the expand preference for the attributes row. In these tests it reads -1 after a collapse
// and 0 after a later expand, and it is absent until the first such action.
const QString kAttributesKey =
    QStringLiteral("GUI/FeatureInformationWindow/GeometryTreeItemState/ATTRIBUTES/ExpandCollapsePreference");

// Reads through a QSettings object of its own, which the caller has to delete, and not through the
// widget. An absent key gives an invalid QVariant, and that is how a test sees that nothing was
// recorded.
QVariant stored(const QString &key)
{
    std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings());
    return settings->value(key);
}

// remove() on a group name also deletes the keys beneath it, so widths and expansion preferences
// both return to their defaults.
void clearStore()
{
    std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings());
    settings->remove(QStringLiteral("GUI/FeatureInformationWindow"));
}

// Row 6 holds the attributes in the features used here. The index is looked up on each call,
// because a QModelIndex must not be kept across a display() that replaces the rows.
QModelIndex attributesIndex(QZORFeatureInfoWidget &widget)
{
    return widget.model()->index(6, 0);
}

} // namespace

class tst_QZORFeatureInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(QZORGetSession()); }
    void init() { clearStore(); }

    // With an empty store the columns start at 200 and 50. The resize is stored at once, while the
    // first widget still exists, and a widget built afterwards starts from it.
    void columnWidthsComeFromTheStore()
    {
        QZORFeatureInfoWidget fresh(nullptr, QZORGetSession());
        QCOMPARE(fresh.treeView()->columnWidth(0), 200);
        QCOMPARE(fresh.treeView()->columnWidth(1), 50);
        fresh.treeView()->header()->resizeSection(0, 310);
        QCOMPARE(stored(QStringLiteral("GUI/FeatureInformationWindow/ColumnWidth0")).toInt(), 310);
        QZORFeatureInfoWidget later(nullptr, QZORGetSession());
        QCOMPARE(later.treeView()->columnWidth(0), 310);
    }

    // Follows one row through its default and both choices. It starts open with nothing stored,
    // then -1 makes the next display show it closed, and 0 makes it open again.
    void expansionPreferencesFollowTheUser()
    {
        FeatureHolder feature;
        makePointWithAttributes(*feature.get());
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        auto tester = checkModel(widget.model());
        widget.display(feature.get());
        QVERIFY(widget.treeView()->isExpanded(attributesIndex(widget)));
        QVERIFY(!stored(kAttributesKey).isValid());

        widget.treeView()->collapse(attributesIndex(widget));
        QCOMPARE(stored(kAttributesKey).toInt(), -1);
        // QTreeView emits no signal when a closed row is collapsed or an open one expanded, so
        // such repeated calls must leave the stored number as it is.
        widget.treeView()->collapse(attributesIndex(widget));
        widget.treeView()->expand(attributesIndex(widget));
        widget.treeView()->collapse(attributesIndex(widget));
        QCOMPARE(stored(kAttributesKey).toInt(), -1);

        widget.display(feature.get());
        QVERIFY(!widget.treeView()->isExpanded(attributesIndex(widget)));
        widget.treeView()->expand(attributesIndex(widget));
        widget.treeView()->expand(attributesIndex(widget));
        QCOMPARE(stored(kAttributesKey).toInt(), 0);
        widget.display(feature.get());
        QVERIFY(widget.treeView()->isExpanded(attributesIndex(widget)));
    }

    // 100 points start as 21 rows: ten points, the placeholder and ten points. Showing 20 more
    // gives 41 and leaves 60 hidden, and the memento has to bring back that state along with the
    // open branch and the current cell.
    void mementosRoundTrip()
    {
        FeatureHolder feature;
        makeMultiPoint(*feature.get(), 100);
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        widget.resize(400, 300);
        auto tester = checkModel(widget.model());
        widget.display(feature.get());
        QZORFeatureItemModel *model = widget.model();
        const QModelIndex multi = model->index(7, 0);
        widget.treeView()->expand(multi);
        model->showMore(model->index(10, 0, multi), 20);
        QCOMPARE(model->rowCount(multi), 41);
        widget.treeView()->setCurrentIndex(model->index(3, 1, multi));
        std::unique_ptr<QZORFeatureInfoMemento> memento(widget.createMemento());
        // The path lists row numbers from the top level down: row 7 is the geometry and row 3 is a
        // point in it. The column is kept apart from the path.
        QCOMPARE(memento->currentRowPath, (QList<int>{7, 3}));
        QCOMPARE(memento->currentColumn, 1);

        // A display without a memento goes back to 21 rows, which proves that the 41 rows further
        // down come from the memento and were not left over.
        widget.display(feature.get());
        QCOMPARE(model->rowCount(model->index(7, 0)), 21);
        widget.display(feature.get(), memento.get());
        QCOMPARE(model->rowCount(model->index(7, 0)), 41);
        QVERIFY(widget.treeView()->isExpanded(model->index(7, 0)));
        QCOMPARE(widget.treeView()->currentIndex(), model->index(3, 1, model->index(7, 0)));

        FeatureHolder smaller;
        makePointWithAttributes(*smaller.get());
        // The path now names row 50, which a single point does not have. The view must end without
        // a current cell and not on some neighbouring row.
        memento->currentRowPath = {7, 50};
        widget.display(smaller.get(), memento.get());
        QVERIFY(!widget.treeView()->currentIndex().isValid());
    }

    // Cells of a row are joined by a tab and rows by a newline, with none at the end. With
    // indentation an attribute, one level down, gets four leading spaces and the top-level rows
    // get none.
    void copyText_data()
    {
        QTest::addColumn<bool>("bothColumns");
        QTest::addColumn<bool>("indentation");
        QTest::addColumn<QString>("text");
        QTest::newRow("two columns") << true << false << QStringLiteral("Feature Type\thydrants\nDimension\t2D");
        QTest::newRow("value column") << false << false << QStringLiteral("hydrants\n2D");
        QTest::newRow("indented") << true << true
                                  << QStringLiteral(
                                         "Feature Type\thydrants\nDimension\t2D\n    name\tHydrant <b>Nord</b>");
    }
    void copyText()
    {
        QFETCH(bool, bothColumns);
        QFETCH(bool, indentation);
        QFETCH(QString, text);
        FeatureHolder feature;
        makePointWithAttributes(*feature.get());
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        widget.display(feature.get());
        QZORFeatureItemModel *model = widget.model();
        const QModelIndex attributes = attributesIndex(widget);
        // The type in brackets can arrive after display() has returned, so the label is polled
        // while events run.
        QTRY_COMPARE(model->index(0, 0, attributes).data().toString(), QStringLiteral("id (32 bit integer)"));
        QItemSelectionModel *selection = widget.treeView()->selectionModel();
        // Select without the Rows flag adds just the given cell, so the value column can be chosen
        // alone.
        const auto flags = QItemSelectionModel::Select;
        for (int row : {0, 2}) {
            if (bothColumns)
                selection->select(model->index(row, 0), flags);
            selection->select(model->index(row, 1), flags);
        }
        if (indentation) {
            const QModelIndex name = model->index(2, 0, attributes);
            selection->select(name, flags);
            selection->select(name.sibling(2, 1), flags);
        }
        QCOMPARE(widget.selectedText(indentation), text);
    }

    // A number is offered when it is smaller than the count of hidden rows: 20 hidden rows leave
    // just All, 150 add 20 but not 200, and 5000 add 20, 200 and 2000. The word more appears once
    // a number stands beside All.
    void moreControlOffersCounts_data()
    {
        QTest::addColumn<int>("hidden");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("moreLabel");
        QTest::newRow("20") << 20 << QStringList{QStringLiteral("All")} << false;
        QTest::newRow("150") << 150 << QStringList{QStringLiteral("All"), QStringLiteral("20")} << true;
        QTest::newRow("5000") << 5000
                              << QStringList{QStringLiteral("All"), QStringLiteral("20"), QStringLiteral("200"),
                                             QStringLiteral("2000")}
                              << true;
    }
    void moreControlOffersCounts()
    {
        QFETCH(int, hidden);
        QFETCH(QStringList, buttons);
        QFETCH(bool, moreLabel);
        // Both ends of the range are hidden rows, so 20 of them from row 10 on end at 10 + 20 - 1
        // = 29.
        QZORMoreWidget more(QModelIndex(), 0, 10, 10 + hidden - 1, nullptr);
        QStringList texts;
        for (QAbstractButton *button : more.findChildren<QAbstractButton *>())
            texts << button->text();
        QCOMPARE(texts, buttons);
        bool hasMore = false;
        for (QLabel *label : more.findChildren<QLabel *>())
            hasMore = hasMore || label->text() == QLatin1String("more");
        QCOMPARE(hasMore, moreLabel);
        QSignalSpy requested(&more, &QZORMoreWidget::moreRequested);
        more.findChildren<QAbstractButton *>().first()->click();
        QCOMPARE(requested.size(), 1);
        // The second signal argument is the number of rows asked for, and -1 stands for all of
        // them, as the first button is All.
        QCOMPARE(requested.at(0).at(1).toInt(), -1);
    }

    // The widget is shown and scrolled to the placeholder before the check, which polls because
    // the control can be put in place later. Until then qobject_cast gives null and the polling
    // goes on.
    void placeholderGetsTheMoreControl()
    {
        FeatureHolder feature;
        makeMultiPoint(*feature.get(), 150);
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        widget.resize(500, 800);
        widget.show();
        widget.display(feature.get());
        const QModelIndex placeholder = widget.model()->index(10, 1, widget.model()->index(7, 0));
        widget.treeView()->scrollTo(placeholder);
        QTRY_VERIFY(qobject_cast<QZORMoreWidget *>(widget.treeView()->indexWidget(placeholder)));
    }

    // feature() goes on returning the last feature shown after the rows are gone, and the log
    // action depends on that.
    void nullFeatureEmptiesTheViewButKeepsTheLogCopy()
    {
        FeatureHolder feature;
        makePointWithAttributes(*feature.get());
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        widget.display(feature.get());
        widget.display(nullptr);
        QCOMPARE(widget.model()->rowCount(), 0);
        QCOMPARE(QString::fromUtf8(widget.feature()->getFeatureType()), QStringLiteral("hydrants"));
        QVERIFY(widget.logFeatureAction());
        QCOMPARE(widget.logFeatureAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    }

    // Rendering the result as HTML and reading it back as plain text has to give the input again.
    // Unescaped, the b tags would be taken as markup and vanish, and the line break would collapse
    // into a space.
    void toolTipsShowMarkupAsText()
    {
        const QString tip = plainToolTip(QStringLiteral("name: Hydrant <b>Nord</b>\nnext"));
        QTextDocument document;
        document.setHtml(tip);
        QCOMPARE(document.toPlainText(), QStringLiteral("name: Hydrant <b>Nord</b>\nnext"));
    }

    void valuesOpenAsTextAndCoordinateSystemsAsProperties()
    {
        FeatureHolder feature;
        makePointWithAttributes(*feature.get());
        const QString long150(150, QLatin1Char('v'));
        feature->setAttribute("long", long150.toUtf8().constData());
        feature->setCoordSys("LL-WGS84");
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        widget.display(feature.get());
        QZORFeatureItemModel *model = widget.model();
        const QModelIndex attributes = attributesIndex(widget);
        // The new attribute takes row 2, which name has in copyText(), so the rows do not follow
        // the order in which attributes were set.
        QTRY_COMPARE(model->index(2, 0, attributes).data().toString(), QStringLiteral("long (string: utf-8)"));

        QStringList shown;
        // Runs while a dialog is open and has to close it, or the call that opened it would not
        // return. It adds two strings per dialog, title and body, so dialog n is at 2n and 2n + 1.
        // A dialog with neither editor nor text page adds an empty body, which keeps the pairs
        // aligned.
        auto read = [&shown](QDialog *dialog) {
            auto *code = qobject_cast<QZORCodeDialog *>(dialog);
            auto *page = dialog->findChild<QTextEdit *>();
            shown << dialog->windowTitle() << (code ? code->editor()->text() : page ? page->toPlainText() : QString());
            if (code) {
                QVERIFY(code->editor()->readOnly());
                QCOMPARE(code->editor()->getContentType(), QZORCodeEditor::ContentsType(0));
            }
            dialog->reject();
        };
        // The driver has to exist before the first dialog opens, because inspectValue() waits for
        // that dialog to close.
        ModalDriver driver({read, read, read});
        // The full value opens in the code dialog, read-only.
        QVERIFY(widget.inspectValue(model->index(2, 1, attributes)));
        QCOMPARE(shown.value(0), QStringLiteral("'long (string: utf-8)' Value"));
        QCOMPARE(shown.value(1), QStringLiteral("long (string: utf-8): ") + long150);

        // The coordinate system opens its property page: its parameters, its datum's and its
        // ellipsoid's (found through the datum), and its well-known text.
        QVERIFY(widget.inspectValue(model->index(1, 1)));
        QCOMPARE(shown.value(2), QStringLiteral("Coordinate System Properties"));
        for (const char *part : {"Coordinate System Parameters", "Datum Parameters", "Ellipsoid Parameters",
                                 "OGC WKT Description", "GEOGCS", "WGS"})
            QVERIFY2(shown.value(3).contains(QLatin1String(part)), part);

        // Return on the Dimension row must not open a dialog. A third reader is waiting, so one
        // opened by mistake would be closed and counted and could not block the test; the count
        // has to stay at two.
        widget.treeView()->setCurrentIndex(model->index(2, 1));
        QTest::keyClick(widget.treeView(), Qt::Key_Return);
        QCOMPARE(driver.dialogsShown(), 2);
    }

    // The collector exists before the action runs, so it can see the output. By then the view is
    // empty, and the text comes from the feature the widget kept.
    void logThisFeatureWritesTheShownFeature()
    {
        LogCollector log(QStringLiteral("zorobj"));
        FeatureHolder feature;
        makePointWithAttributes(*feature.get());
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        widget.display(feature.get());
        widget.display(nullptr);
        widget.logFeatureAction()->trigger();
        QTRY_VERIFY(!log.linesContaining(QStringLiteral("FEATURE INFORMATION")).isEmpty());
    }

    // Takes the whole way from the model through the view to QToolTip, where
    // toolTipsShowMarkupAsText() tests the escaping alone.
    void toolTipsShowDatasetTextAsPlainText_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("bold") << QByteArray("<b>markup</b>");
        QTest::newRow("link") << QByteArray("<a href=\"file:///etc/passwd\">x</a>");
    }
    void toolTipsShowDatasetTextAsPlainText()
    {
        QFETCH(QByteArray, value);
        FeatureHolder feature;
        makePointWithAttributes(*feature.get());
        feature->setAttribute("aaa", value.constData());
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        widget.resize(600, 500);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.display(feature.get());
        QZORFeatureItemModel *model = widget.model();
        const QModelIndex attributes = attributesIndex(widget);
        widget.treeView()->expand(attributes);
        QTRY_COMPARE(model->index(0, 0, attributes).data().toString(), QStringLiteral("aaa (string: utf-8)"));
        // An item view handles tool tip events on its viewport, in viewport coordinates, which
        // visualRect() returns. For a row in a closed branch the rectangle would be invalid, hence
        // the expand() above.
        const QRect cellRect = widget.treeView()->visualRect(model->index(0, 1, attributes));
        QVERIFY(cellRect.isValid());
        QWidget *viewport = widget.treeView()->viewport();
        QHelpEvent help(QEvent::ToolTip, cellRect.center(), viewport->mapToGlobal(cellRect.center()));
        QApplication::sendEvent(viewport, &help);
        QTRY_VERIFY(QToolTip::isVisible());
        // The tool tip is rich text only around the escaped value: the value's own markup shows
        // as the characters it is made of.
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText(), QStringLiteral("aaa (string: utf-8): ") + QString::fromUtf8(value));
        // The tool tip is shared by the whole application. Left open, it could let the visibility
        // check of the next data row pass too early.
        QToolTip::hideText();
    }

    void deepTreesAreExpandedAcrossPassesOfTheEventLoop()
    {
        // Given an aggregate nested 4,000 levels deep, whose parts the preferences expand
        const int depth = 4000;
        IZORGeometry *nested = tools()->createPoint(1, 2);
        // Wraps from the inside out: the point is the innermost part, and nested ends up as the
        // outermost of 4000 aggregates.
        for (int i = 0; i < depth; ++i) {
            auto *outer = static_cast<IZORAggregate *>(tools()->createCollection(ZOR_GEOM_AGGREGATE));
            outer->appendPart(nested);
            nested = outer;
        }
        FeatureHolder feature;
        feature->setGeometry(nested);
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        // When it is shown
        widget.display(feature.get());
        // Then showing it returns before every level is open (one pass does not open them all,
        // nor nests a call per level), and the later passes open the rest with no input
        QZORFeatureItemModel *model = widget.model();
        // Follows first children from the geometry row and stops at the first closed one, so a
        // result of 4000 means that the aggregates are open without a gap.
        auto deepestOpen = [&]() {
            QModelIndex level = model->index(model->rowCount() - 1, 0);
            int open = 0;
            while (level.isValid() && widget.treeView()->isExpanded(level)) {
                ++open;
                level = model->index(0, 0, level);
            }
            return open;
        };
        // Goes on to the bottom past closed levels, and so also finds a row that is open beneath a
        // closed one, which deepestOpen() would miss.
        auto anyOpen = [&]() {
            int open = 0;
            for (QModelIndex level = model->index(model->rowCount() - 1, 0); level.isValid();
                 level = model->index(0, 0, level))
                open += widget.treeView()->isExpanded(level) ? 1 : 0;
            return open;
        };
        QVERIFY(deepestOpen() < depth);
        QTRY_COMPARE_WITH_TIMEOUT(deepestOpen(), depth, 60000);
        // The preferences the user set stay as they were: showing records nothing.
        std::unique_ptr<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->beginGroup(QStringLiteral("GUI/FeatureInformationWindow/GeometryTreeItemState"));
        QVERIFY(settings->allKeys().isEmpty());

        // A memento applied while the rows are still being opened has the last word.
        widget.display(feature.get());
        QVERIFY(deepestOpen() < depth);
        // A root without expanded children describes a tree with its branches closed, so applying
        // it has to close what is already open and stop what is still to come.
        QZORFeatureInfoMemento closed;
        closed.rootItem = new QZORFeatureInfoMementoItem;
        widget.setMemento(&closed, true);
        QCOMPARE(anyOpen(), 0);
        // Passes that were already queued get their chance to run here, and must not reopen
        // anything.
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        QCOMPARE(anyOpen(), 0);
    }

    void aDeepMementoIsTakenApartWithoutACallPerLevel()
    {
        // Given a memento of a branch open 20,000 levels deep, deleted on a small stack
        bool deleted = false;
        // A destructor that called itself for each child would need 20000 nested frames and
        // overflow the small stack, which ends the process before the flag is set.
        runOnSmallStack([&deleted] {
            auto *memento = new QZORFeatureInfoMemento;
            memento->rootItem = new QZORFeatureInfoMementoItem;
            QZORFeatureInfoMementoItem *level = memento->rootItem;
            for (int i = 0; i < 20000; ++i) {
                auto *child = new QZORFeatureInfoMementoItem;
                level->expandedChildren.insert(0, child);
                level = child;
            }
            delete memento;
            deleted = true;
        });
        // Then it was deleted (the sanitizer build sees any item left)
        QVERIFY(deleted);
    }

    // Both cells of the row have to refuse with false. No ModalDriver is set up, so the test
    // relies on the calls returning without a dialog.
    void inspectingNothingAtTheTopLevelFails()
    {
        FeatureHolder feature;
        feature->setFeatureType("");
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        widget.display(feature.get());
        QVERIFY(!widget.inspectValue(widget.model()->index(0, 1)));
        QVERIFY(!widget.inspectValue(widget.model()->index(0, 0)));
    }
};

// QTEST_MAIN creates the application object, which has to exist before a test builds a widget.
QTEST_MAIN(tst_QZORFeatureInfoWidget)
#include "tst_qzorfeatureinfowidget.moc"
