// The stock actions as a host sees them: ids, texts, shortcuts and tips, and the few that carry
// behaviour (stop, location, toggle view, zoom).
#include "widgets/actions/qzorabstractzoomaction.h"
#include "widgets/actions/qzorlocationaction.h"
#include "widgets/actions/qzorstockactions.h"
#include "widgets/actions/qzortoggleviewaction.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Stands in for a host's zoom command: the base class derives text, shortcuts and context from the
// level, and the override only counts how often a trigger arrives.
class CountingZoom : public QZORAbstractZoomAction
{
public:
    using QZORAbstractZoomAction::QZORAbstractZoomAction;
    int zooms = 0;

protected:
    void doZoom() override { ++zooms; }
};

// Portable text is the same on every platform and in every language, where the native form may use
// symbols or translated key names, so the results can be compared with fixed strings.
QStringList portable(const QList<QKeySequence> &keys)
{
    QStringList texts;
    for (const QKeySequence &key : keys)
        texts << key.toString(QKeySequence::PortableText);
    return texts;
}

} // namespace

class tst_QZORStockActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void plainActions_data();
    void plainActions();
    void everyIdDiffers();
    void findFamilyShortcutContexts();
    void measureIsCheckableAndHidesItsMenuIcon();
    void stopIconFollowsEnabledState();
    void separator();
    void locationCarriesTheLastValues();
    void toggleViewFollowsTheView();
    void toggleViewOfAHiddenViewHasNoTipsYet();
    void zoomLevels_data();
    void zoomLevels();
};

// The kind column is the key under which plainActions finds the matching constructor, so a new row
// needs an entry of the same name there.
void tst_QZORStockActions::plainActions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("iconText");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("tip");

    QTest::newRow("background") << "background"
                                << "BackgroundColorDialog"
                                << "&Background Color..."
                                << "Background"
                                << "Ctrl+B"
                                << "Select a new background color";
    // The id has a space in it and is compared exactly. The icon text keeps its ampersand, which
    // shows that it was set on purpose: QAction strips the mnemonic when it derives an icon text
    // from the text.
    QTest::newRow("filter") << "filter"
                            << "Filter Features"
                            << "&Filter Features..."
                            << "&Filter"
                            << ""
                            << "Display only the features that satisfy the filter conditions";
    QTest::newRow("measure") << "measure"
                             << "MeasureDistances"
                             << "&Measure Distances"
                             << "Measure"
                             << "Ctrl+M"
                             << "Measure Distances";
    // The key for refreshing differs between platforms, so the expected value is computed from the
    // same standard key instead of being written out. The close row does likewise.
    QTest::newRow("refresh") << "refresh"
                             << "Refresh"
                             << "&Refresh"
                             << "&Refresh" << QKeySequence(QKeySequence::Refresh).toString(QKeySequence::PortableText)
                             << "Refresh the Active View (Reload data from the source)";
    QTest::newRow("no geometry") << "nogeom"
                                 << "SelectNoGeometry"
                                 << "Select All Features with &No Geometry"
                                 << "Select No Geometry"
                                 << "Ctrl+G"
                                 << "Select all features with no geometry";
    QTest::newRow("stop") << "stop"
                          << "Stop"
                          << "&Stop"
                          << "Stop"
                          << "Esc"
                          << "Stop the rendering process";
    QTest::newRow("full extent") << "extent"
                                 << "ZoomToFullExtent"
                                 << "Zoom to Full &Extent"
                                 << "Zoom Extents"
                                 << "Ctrl+E"
                                 << "Zoom to full extent of all visible geometries";
    QTest::newRow("selected feature") << "selected"
                                      << "ZoomToSelectedFeature"
                                      << "Zoom to Selected &Feature"
                                      << "Zoom Selected"
                                      << "Ctrl+J"
                                      << "Zoom to selected feature";
    QTest::newRow("close") << "close"
                           << "Close"
                           << "&Close"
                           << "Close" << QKeySequence(QKeySequence::Close).toString(QKeySequence::PortableText)
                           << "Close";
}

void tst_QZORStockActions::plainActions()
{
    QFETCH(QString, kind);
    QFETCH(QString, id);
    QFETCH(QString, text);
    QFETCH(QString, iconText);
    QFETCH(QString, shortcut);
    QFETCH(QString, tip);

    QObject parent;
    // Holds functions instead of finished actions, so only the action of the current row is built.
    // The parent deletes it at the end of the test.
    const QHash<QString, std::function<QAction *()>> make{
        {"background", [&] { return new QZORBackgroundColorDialogAction(&parent); }},
        {"filter", [&] { return new QZORFilterFeaturesAction(&parent); }},
        {"measure", [&] { return new QZORMeasureDistancesAction(&parent); }},
        {"refresh", [&] { return new QZORRefreshAction(&parent); }},
        {"nogeom", [&] { return new QZORSelectNoGeometryAction(&parent); }},
        {"stop", [&] { return new QZORStopAction(&parent); }},
        {"extent", [&] { return new QZORZoomToFullExtentAction(&parent); }},
        {"selected", [&] { return new QZORZoomToSelectedFeatureAction(&parent); }},
        {"close", [&] { return new QZORCloseAction(&parent); }},
    };
    // A kind without an entry yields an empty std::function, and calling that throws
    // std::bad_function_call.
    QAction *action = make.value(kind)();
    QCOMPARE(action->objectName(), id);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->iconText(), iconText);
    // Compares the first shortcut only. An action without one returns an empty sequence, which
    // prints as an empty string, as the filter row expects.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QCOMPARE(action->toolTip(), tip);
    QCOMPARE(action->statusTip(), tip);
    QVERIFY2(!action->icon().isNull(), "every stock action has an icon");
}

void tst_QZORStockActions::everyIdDiffers()
{
    QObject parent;
    const QList<QAction *> all{new QZORBackgroundColorDialogAction(&parent),
                               new QZORCloseAction(&parent),
                               new QZORFilterFeaturesAction(&parent),
                               new QZORFindAction(&parent),
                               new QZORFindNextAction(&parent),
                               new QZORFindPreviousAction(&parent),
                               new QZORReplaceAction(&parent),
                               new QZORMeasureDistancesAction(&parent),
                               new QZORRefreshAction(&parent),
                               new QZORSelectNoGeometryAction(&parent),
                               new QZORStopAction(&parent),
                               new QZORZoomToFullExtentAction(&parent),
                               new QZORZoomToSelectedFeatureAction(&parent),
                               new QZORSeparatorAction(&parent)};
    // The set folds equal ids into one, so a duplicate makes it smaller than the list: if two of
    // the 14 actions shared an id, it would hold 13.
    QSet<QString> ids;
    for (const QAction *action : all)
        ids.insert(action->objectName());
    QCOMPARE(ids.size(), all.size());
}

void tst_QZORStockActions::findFamilyShortcutContexts()
{
    QZORFindAction find;
    QZORFindNextAction next;
    QZORFindPreviousAction previous;
    QZORReplaceAction replace;
    QCOMPARE(find.objectName(), QStringLiteral("FindText"));
    QCOMPARE(next.objectName(), QStringLiteral("FindNextText"));
    QCOMPARE(find.shortcut(), QKeySequence(QKeySequence::Find));
    QCOMPARE(next.shortcut(), QKeySequence(QKeySequence::FindNext));
    // The focus decides which action answers: the key works while the widget holding the action,
    // or one of its children, has it. Several widgets in one window can thus each have a find
    // action on the same key.
    QCOMPARE(find.shortcutContext(), Qt::WidgetWithChildrenShortcut);
    QCOMPARE(previous.shortcutContext(), Qt::WidgetWithChildrenShortcut);
    // Narrower than the others: the key works only while the widget holding the action has the
    // focus itself, so focus in one of its children is not enough.
    QCOMPARE(replace.shortcutContext(), Qt::WidgetShortcut);
    QCOMPARE(find.toolTip(), QStringLiteral("Find text"));
    QCOMPARE(previous.statusTip(), QStringLiteral("Find previous instance of text"));
    QCOMPARE(replace.text(), QStringLiteral("&Replace..."));
}

void tst_QZORStockActions::measureIsCheckableAndHidesItsMenuIcon()
{
    QZORMeasureDistancesAction measure(nullptr);
    QVERIFY(measure.isCheckable());
    // Only menus leave the icon out. The action still has one, as plainActions checks, so a
    // toolbar button can show it.
    QVERIFY(!measure.isIconVisibleInMenu());
}

void tst_QZORStockActions::stopIconFollowsEnabledState()
{
    QZORStopAction stop(nullptr);
    // QIcon has no comparison operator, so the test compares rendered pictures.
    const QImage enabledImage = stop.icon().pixmap(16).toImage();
    stop.setEnabled(false);
    stop.updateState();
    // pixmap(16) asks for the normal mode whatever the state of the action. A different picture
    // therefore means that the icon itself was replaced, not that Qt drew the same one greyed out.
    QVERIFY(stop.icon().pixmap(16).toImage() != enabledImage);
    stop.setEnabled(true);
    stop.updateState();
    // Enabling brings back the very first picture, so the switch works both ways and leaves no
    // trace.
    QCOMPARE(stop.icon().pixmap(16).toImage(), enabledImage);
}

void tst_QZORStockActions::separator()
{
    QZORSeparatorAction separator;
    QVERIFY(separator.isSeparator());
    QCOMPARE(separator.objectName(), QStringLiteral("separator"));
    QVERIFY(separator.text().isEmpty());
    QVERIFY(separator.toolbarText().isEmpty());
    // It adds nothing to the meta-object system: a separator reports itself as a QZORAction.
    QCOMPARE(QString::fromLatin1(separator.metaObject()->className()), QStringLiteral("QZORAction"));
}

void tst_QZORStockActions::locationCarriesTheLastValues()
{
    QZORLocationAction location(nullptr);
    QCOMPARE(location.objectName(), QStringLiteral("Location"));
    QSignalSpy spy(&location, &QZORLocationAction::locationTriggered);
    // The setters only store values, and nothing is sent before trigger(). The second setLocation
    // replaces 1.5, -2.25, 3.0 with 7.0, 8.0, 9.0 but leaves the coordinate system set in between
    // alone, so the single signal carries the new numbers together with "LL84".
    location.setLocation(1.5, -2.25, 3.0);
    location.setCoordSys(QStringLiteral("LL84"));
    location.setLocation(7.0, 8.0, 9.0);
    location.trigger();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList{7.0, 8.0, 9.0, QStringLiteral("LL84")}));
}

void tst_QZORStockActions::toggleViewFollowsTheView()
{
    QWidget view;
    view.setWindowTitle(QStringLiteral("Log"));
    // Shown before the action is made, so the action has to read the state of the view when it is
    // constructed; no later show event tells it.
    view.show();
    QZORToggleViewAction action(&view, nullptr);
    // The id stays empty, so a host that looks actions up by id has to set one itself.
    QVERIFY(action.objectName().isEmpty());
    QCOMPARE(action.text(), QStringLiteral("Log"));
    QVERIFY(action.isChecked());
    // The tip names what the next trigger will do, not the present state: "Hide Log" while the
    // view is visible, "Show Log" once it is hidden.
    QCOMPARE(action.toolTip(), QStringLiteral("Hide Log"));

    // Hidden from code: the action follows without acting back on the view.
    view.hide();
    QVERIFY(!action.isChecked());
    QVERIFY(view.isHidden());
    QCOMPARE(action.statusTip(), QStringLiteral("Show Log"));

    // The other direction: checking the action shows the view, and the trigger after it unchecks
    // the action and so hides the view again.
    action.setChecked(true);
    QVERIFY(view.isVisible());
    action.trigger();
    QVERIFY(view.isHidden());
}

void tst_QZORStockActions::toggleViewOfAHiddenViewHasNoTipsYet()
{
    // A new top-level widget is hidden until it is shown, so the action starts unchecked without
    // having seen any change.
    QWidget view;
    view.setWindowTitle(QStringLiteral("Table"));
    QZORToggleViewAction action(&view, nullptr);
    QVERIFY(!action.isChecked());
    // QAction falls back to its text when no tool tip is set, so an empty tip and one equal to the
    // text both mean that none was given.
    QVERIFY(action.toolTip().isEmpty() || action.toolTip() == action.text());
    action.trigger();
    QVERIFY(view.isVisible());
    // The first change of visibility fills in the tip, which from then on follows the state.
    QCOMPARE(action.toolTip(), QStringLiteral("Hide Table"));
}

void tst_QZORStockActions::zoomLevels_data()
{
    // The numbers are cast to ZoomLevel in zoomLevels, so the rows rely on the enum's order: 0
    // zooms in, 1 zooms out, 2 is the default level.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("firstShortcuts");

    // On many keyboards plus needs Shift and shares its key with the equals sign; Ctrl+= spares
    // the user the Shift.
    QTest::newRow("in") << 0 << "Zoom In" << QStringList{"Ctrl++", "Ctrl+="};
    QTest::newRow("out") << 1 << "Zoom Out" << QStringList{"Ctrl+-"};
    QTest::newRow("default") << 2 << "Default Zoom" << QStringList{"Ctrl+0"};
}

void tst_QZORStockActions::zoomLevels()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QFETCH(QStringList, firstShortcuts);

    CountingZoom zoom(static_cast<QZORAbstractZoomAction::ZoomLevel>(level), nullptr);
    QCOMPARE(zoom.text(), text);
    QVERIFY(zoom.objectName().isEmpty());
    QCOMPARE(zoom.shortcutContext(), Qt::WidgetWithChildrenShortcut);
    const QStringList shortcuts = portable(zoom.shortcuts());
    // Only the head of the list is compared, because what comes after it depends on the platform.
    // The row for zooming in checks the first two entries, the other rows the first one.
    QCOMPARE(shortcuts.mid(0, firstShortcuts.size()), firstShortcuts);
    // The platform's own bindings follow, none of them a second time.
    if (level != 2) {
        // Qt has standard keys for zooming in and out but none for the default level, so level 2
        // is left out.
        const QStringList platform =
            portable(QKeySequence::keyBindings(level == 0 ? QKeySequence::ZoomIn : QKeySequence::ZoomOut));
        // The platform's list may contain a key that the action already has, such as Ctrl++.
        // Appending the list unfiltered would then give that key a count of 2.
        for (const QString &binding : platform)
            QCOMPARE(shortcuts.count(binding), 1);
    }
    // The trigger must end in doZoom exactly once, whatever the level.
    zoom.trigger();
    QCOMPARE(zoom.zooms, 1);
}

QTEST_MAIN(tst_QZORStockActions)
#include "tst_qzorstockactions.moc"
