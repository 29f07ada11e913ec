/*
 * Shows the workspace properties form filled with fixed sample values, so no workspace has to be
 * open. One function builds the window for both themes, switching the application's theme before
 * it creates the form, and the two registrations at the end differ only in the flag they pass.
 */
#include "demowindows.h"

#include "forms/document/qzordocumentpropertieswidget.h"
#include "forms/presets/qzordefaultsbutton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The properties of an open workspace, as a host embeds the form, with its presets button.
QWidget *createDocumentWindow(bool dark)
{
    applyDemoTheme(dark);
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("documentWindow"));
    window->setWindowTitle(QObject::tr("Workspace properties"));
    // Maps a category's key to the text shown for it. The data below gives the category by its
    // shown text, not by its key.
    const QHash<QString, QString> categories{{"TRANSPORT", QObject::tr("Transport")},
                                             {"WATER", QObject::tr("Water")},
                                             {"BOUNDARIES", QObject::tr("Boundaries")}};
    auto *form = new QZORDocumentPropertiesWidget(
        QStringLiteral("TITLE"), QZORDocumentPropertiesWidget::NotATransformer, categories, false, window);
    // The history is one flat, comma-separated text: six items make two entries of date, author
    // and remark. A comma inside a remark would shift what follows.
    form->setData({{"TITLE", QObject::tr("Road network clean-up")},
                   {"CATEGORY", QObject::tr("Transport")},
                   {"DESCRIPTION", QObject::tr("<p>Joins the <b>road segments</b> of the sample store and removes "
                                               "duplicated vertices.</p><ul><li>Reads: feature store</li>"
                                               "<li>Writes: GeoJSON</li></ul>")},
                   {"USAGE", QObject::tr("<p>Run it after every import of new survey data.</p>")},
                   {"HISTORY", QStringLiteral("2026-11-02,ann,First version,2026-12-14,bob,Snapping tolerance added")},
                   {"LAST_SAVE_BUILD", QStringLiteral("26014")},
                   {"LAST_SAVE_DATE", QStringLiteral("2026-12-14")}});
    // Works on the form it is given, so the form has to exist first.
    auto *presets = new QZORDefaultsButton(form, window);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(presets);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(form, 1);
    layout->addLayout(row);
    window->resize(620, 560);
    return window;
}

} // namespace

QZOR_DEMO_WINDOW("document-light", QObject::tr("Document (light)"), [] { return createDocumentWindow(false); });
QZOR_DEMO_WINDOW("document-dark", QObject::tr("Document (dark)"), [] { return createDocumentWindow(true); });
