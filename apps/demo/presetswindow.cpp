/*
 * Shows a small settings form whose values can be stored and recalled as named presets, with a
 * table of request headers below it. The window is itself the receiver handed to both preset
 * buttons: one method turns the controls into a map of strings, another writes such a map back
 * into them. The keys URL, FORMAT and PAGING tie these two methods to the defaults and to the
 * seeded presets, so a new setting has to be added in all of these places. The headers are not
 * part of that map.
 */
#include "demowindows.h"

#include "forms/presets/qzordefaultsbutton.h"
#include "forms/presets/qzordefaultsbuttonimpl.h"
#include "forms/presets/qzoridefaultsreceiver.h"
#include "forms/qzorhttpheadertable.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/controls/qzorlineedit.h"

#include <uiparammodel/defaultmanager.h>

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A web reader's settings, kept as presets, with the request headers it sends.
class PresetsWindow : public QWidget, public QZORIDefaultsReceiver
{
public:
    explicit PresetsWindow(bool dark)
    {
        applyDemoTheme(dark);
        setObjectName(QStringLiteral("presetsWindow"));
        setWindowTitle(tr("Presets and request headers"));

        auto *settings = new QGroupBox(tr("Web reader"), this);
        auto *form = new QFormLayout(settings);
        url_ = new QZORLineEdit(QStringLiteral("Url"), QStringLiteral("https://tiles.example.org/roads"), settings);
        form->addRow(tr("URL:"), url_);
        format_ = new QZORComboBox(QStringLiteral("Format"), settings);
        format_->addItems({QStringLiteral("GeoJSON"), QStringLiteral("CSV"), QStringLiteral("XML")});
        form->addRow(tr("Response format:"), format_);
        paging_ = new QZORCheckBox(QStringLiteral("Paging"), tr("Read all pages"), settings);
        paging_->setChecked(true);
        form->addRow(QString(), paging_);

        auto *buttons = new QHBoxLayout;
        // The buttons come after the three controls because the receiver methods use url_, format_
        // and paging_ without a null check.
        auto *presets = new QZORDefaultsButton(this, this);
        auto *tool = new QZORDefaultsToolButton(this, this);
        // One map serves both buttons, so they cannot disagree about the defaults.
        const QHash<QString, QString> defaults{{"URL", ""}, {"FORMAT", "GeoJSON"}, {"PAGING", "YES"}};
        presets->setZORDefaults(defaults);
        tool->setZORDefaults(defaults);
        seedPresets(presets->impl()->store());
        buttons->addWidget(tool);
        buttons->addStretch();
        buttons->addWidget(presets);

        auto *headers = new QZORHttpHeaderTable(this);
        // The names and values are two parallel lists matched by position: "Authorization-Scope"
        // goes with "read", "X-Client" with "demo".
        headers->setValues({QStringLiteral("Authorization-Scope"), QStringLiteral("X-Client")},
                           {QStringLiteral("read"), QStringLiteral("demo")}, false);
        // findChild() searches all levels below the table and gives null when there is no such
        // group, hence the test.
        if (auto *group = headers->findChild<QZORDisclosureGroupBox *>())
            group->setIsOpen(true);

        auto *layout = new QVBoxLayout(this);
        layout->addWidget(settings);
        layout->addLayout(buttons);
        layout->addWidget(headers, 1);
        resize(560, 520);
    }

    // Everything travels as text, the check box as "YES" or "NO". With the "Rivers (first page)"
    // preset applied, the map holds the rivers URL, "CSV" and "NO".
    QHash<QString, QString> getCurrentValuesForPresets() override
    {
        return {
            {"URL", url_->text()}, {"FORMAT", format_->currentText()}, {"PAGING", paging_->isChecked() ? "YES" : "NO"}};
    }

    // A key that is absent leaves its control as it is, so a partial map changes only what it
    // names.
    void setCurrentValuesFromPresets(const QHash<QString, QString> &values) override
    {
        if (values.contains("URL"))
            url_->setText(values.value("URL"));
        // If the combo box is not editable, Qt ignores a text that is not among its items, so a
        // preset's format must be spelled exactly as in the list.
        if (values.contains("FORMAT"))
            format_->setCurrentText(values.value("FORMAT"));
        // Only the exact text "YES" ticks the box; "yes" or "true" would clear it.
        if (values.contains("PAGING"))
            paging_->setChecked(values.value("PAGING") == QLatin1String("YES"));
    }

    // The same fixed name for the light and the dark window, so both report one context.
    QString getContext() override { return QStringLiteral("DemoWebReader"); }

private:
    // Any set already in the store, whatever its name, stops the seeding, so the samples are not
    // created a second time next to existing sets.
    static void seedPresets(ui::param::model::DefaultManager *store)
    {
        if (!store->getDefaultSets().isEmpty())
            return;
        store->createDefaultSet(QStringLiteral("Roads"),
                                {{"URL", "https://tiles.example.org/roads"}, {"FORMAT", "GeoJSON"}, {"PAGING", "YES"}},
                                true);
        store->createDefaultSet(QStringLiteral("Rivers (first page)"),
                                {{"URL", "https://tiles.example.org/rivers"}, {"FORMAT", "CSV"}, {"PAGING", "NO"}},
                                false);
    }

    // The three controls belong to the group box through Qt's parent links; these pointers only
    // refer to them.
    QZORLineEdit *url_ = nullptr;
    QZORComboBox *format_ = nullptr;
    QZORCheckBox *paging_ = nullptr;
};

} // namespace

QZOR_DEMO_WINDOW("presets-light", QObject::tr("Presets (light)"), [] { return new PresetsWindow(false); });
QZOR_DEMO_WINDOW("presets-dark", QObject::tr("Presets (dark)"), [] { return new PresetsWindow(true); });
