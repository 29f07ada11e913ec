/*
 * Fills a table of modal dialogs with sample content and offers it in three ways: as buttons in a
 * window that also shows a group of controls, as dialogs the Windows menu runs, and as pictures
 * for the screenshot run. A static initialiser at the end registers the window and the dialogs
 * once per theme; widgets are built later, when a registered callback is called. Each open
 * function blocks until its dialog closes, and the snapshot code depends on that: it starts a
 * timer, opens the dialog, and lets the timer grab and close it from inside the dialog's own event
 * loop.
 */
#include "demowindows.h"

#include <uiparammodel/validator.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedPointer>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "core/qzoriconcache.h"
#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzoriconbutton.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/qzorlinklabel.h"
#include "widgets/controls/qzorpushbutton.h"
#include "widgets/controls/qzorradiobutton.h"
#include "widgets/controls/qzortoolbutton.h"
#include "widgets/dialogs/optionsdialog.h"
#include "widgets/dialogs/qsettingsoptionspage.h"
#include "widgets/dialogs/qzorcolordialog.h"
#include "widgets/dialogs/qzordetailederrordialog.h"
#include "widgets/dialogs/qzordialog.h"
#include "widgets/dialogs/qzorfontdialog.h"
#include "widgets/dialogs/qzorgeodatabasedialog.h"
#include "widgets/dialogs/qzorlistpromptdlg.h"
#include "widgets/dialogs/qzormessagebox.h"
#include "widgets/dialogs/qzormoreinformationdialog.h"
#include "widgets/dialogs/qzorprogressdialog.h"
#include "widgets/dialogs/qzorusernamepassworddlg.h"
#include "widgets/dialogs/qzorwizard.h"
#include "widgets/indicators/qzoractivityindicator.h"
#include "widgets/indicators/qzorloadingstackwidget.h"
#include "widgets/indicators/qzorprogressoverlayer.h"

namespace {

// Shared by the message box, the reader dialog and the wizard. The zorhelp links in the texts
// below spell the same topic out by hand, so a new name has to be changed there too.
const QString kHelpTopic = QStringLiteral("demo_dialogs");

// A dialog on the library's base: a validated field, the Help button and "Show Changes".
class ReaderDialog : public QZORDialog
{
public:
    // The dataset field reaches the base class through a validator: each edit passes its text to
    // the validator, which stands in the base's set of validated fields. The encoding field has no
    // validator, so any text will do there.
    explicit ReaderDialog(QWidget *parent) : QZORDialog(kHelpTopic, parent)
    {
        setObjectName(QStringLiteral("Demo Reader Dialog"));
        setWindowTitle(tr("Reader Parameters"));
        auto *layout = new QVBoxLayout(this);
        auto *form = new QFormLayout;
        auto *name = new QLineEdit(QStringLiteral("roads.pvq"), this);
        form->addRow(new QZORLabel(QStringLiteral("Dataset"), tr("Dataset:"), this), name);
        auto *encoding = new QLineEdit(QStringLiteral("UTF-8"), this);
        form->addRow(new QZORLabel(QStringLiteral("Encoding"), tr("Character encoding:"), this), encoding);
        layout->addLayout(form);
        // The callback returns true for a valid text and writes the message only when it returns
        // false. The dialog is the validator's parent, so both go together.
        auto *validator = new ui::param::model::StringValidator(
            [](const QString &text, QString &message) {
                // Only the length counts: a single space passes, and whether the dataset exists is
                // not looked at.
                if (!text.isEmpty())
                    return true;
                message = tr("Enter a dataset.");
                return false;
            },
            this);
        // textChanged reports changes only, so the text already in the field has to be handed over
        // once by hand. Without this the validator would not know of "roads.pvq" until the first
        // edit.
        validator->setString(name->text());
        connect(name, &QLineEdit::textChanged, validator, &ui::param::model::StringValidator::setString);
        validatedFields()->add(validator);
        // Beside the button box, which would show the Help button whatever its contexts say.
        auto *row = new QHBoxLayout;
        row->addWidget(addHelpButton());
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        row->addWidget(buttons);
        layout->addLayout(row);
        addShowChangesButton(tr("<h2>What changed</h2><p>Readers remember their encoding.</p>"));
        // Ok runs the library's accept and Cancel the plain reject. Both are virtual slots, so an
        // override in a derived dialog is still the one that runs.
        connect(buttons, &QDialogButtonBox::accepted, this, &QZORDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // Comes after the form rows are built, since it is given the whole dialog and can only
        // line up labels that already exist in it.
        QZORLabel::alignLabels(this, true);
    }
    // Loading and saving must use the same key, or a saved size is not found again. Only the size
    // is kept; the contents of the two fields start from the sample values each time.
    void loadSettings() override { loadSizeSettings(QStringLiteral("Demo Reader Dialog")); }
    void saveSettings() override { saveSizeSettings(QStringLiteral("Demo Reader Dialog")); }
};

// Two options pages bound to the example host's own settings.
class GeneralPage : public QSettingsOptionsPage
{
public:
    // The page has no parent yet and keeps working on the caller's settings object, which must
    // therefore outlive it. The add functions each tie a new control to a named setting and return
    // it for the form.
    explicit GeneralPage(QSettings *settings) : QSettingsOptionsPage(nullptr, settings)
    {
        setTitle(tr("General"));
        setSubTitle(tr("Reading and caching"));
        setIcon(QZORThemedIcon(QStringLiteral(":/images/plus.png")));
        auto *form = new QFormLayout(this);
        form->addRow(addCheckBox(QStringLiteral("Cache Features"), true, QStringLiteral("Demo"), 0, YesNoStrings));
        QSpinBox *limit = addSpinBox(QStringLiteral("Max Features"), 5000, QStringLiteral("Demo"));
        // Zero cannot be entered. QSpinBox moves a value outside a new range to the nearest bound,
        // so a value of 0 would become 1, while the 5000 given above lies inside and stays.
        limit->setRange(1, 1000000);
        form->addRow(tr("Features to read:"), limit);
        form->addRow(tr("Data folder:"),
                     addLineEdit(QStringLiteral("Data Folder"), QStringLiteral("/data"), {}, QStringLiteral("Demo")));
    }
};

// Follows the same rules as the page above: no parent at first, and settings that belong to the
// caller.
class HubPage : public QSettingsOptionsPage
{
public:
    explicit HubPage(QSettings *settings) : QSettingsOptionsPage(nullptr, settings)
    {
        setTitle(tr("Hub"));
        setSubTitle(tr("Hub connection"));
        auto *form = new QFormLayout(this);
        form->addRow(tr("Server:"), addLineEdit(QStringLiteral("Hub Server"), QStringLiteral("hub.example.org"), {},
                                                QStringLiteral("Demo")));
        // The password goes through a call of its own rather than the one for plain text. No
        // "Demo" group is passed here, unlike for the server, so the setting's name carries that
        // word itself.
        form->addRow(tr("Password:"), addLineEditForPassword(QStringLiteral("Demo Hub Password"), QString()));
    }
};

// One row of the table. The name becomes part of a registered window's name and so of a picture's
// file name, which means it must be unique in the table. The open function has to run its dialog
// modally and return only once it is closed.
struct DemoDialog
{
    QString name;
    QString title;
    std::function<void(QWidget *parent)> open;
};

// Builds a new list on each call. The functions in it capture nothing and create their dialogs as
// locals, so a row can be copied and kept freely, and no dialog exists until its row is opened.
QList<DemoDialog> demoDialogs()
{
    return {
        {QStringLiteral("messagebox"), QObject::tr("Message box"),
         [](QWidget *parent) {
             // Whichever button is pressed, no dataset is touched: neither the answer nor this
             // flag is read after the call.
             bool skipped = false;
             QZORMessageBox::showMessageBox(
                 parent, QMessageBox::Warning, QObject::tr("Overwrite"), QObject::tr("The output dataset exists"),
                 QObject::tr("Writing replaces <b>roads.pvq</b>. See <a href=\"zorhelp://demo_dialogs\">writing "
                             "datasets</a>."),
                 QObject::tr("Output: /data/roads.pvq"), QString(), kHelpTopic, QStringLiteral("demo.overwrite"),
                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QZORMessageBox::OfferSkip, skipped, {});
         }},
        {QStringLiteral("progress"), QObject::tr("Progress dialog"),
         [](QWidget *parent) {
             QZORProgressDialog dialog(QObject::tr("Downloading"), QString(), parent);
             // Wide enough for the whole transfer line, rate included.
             dialog.setMinimumWidth(440);
             // Sets a fixed state before the dialog is run: 1536 of 4096 units of 1024 is 37.5
             // percent. No transfer runs behind it, so the figures stay as they are until the
             // dialog is closed.
             dialog.onTransferProgressUpdated(1536 * 1024, 4096 * 1024, 1000);
             dialog.execAfter(0);
         }},
        {QStringLiteral("detailederror"), QObject::tr("Detailed error"),
         [](QWidget *parent) {
             // The second detail line has a word in angle brackets. It shows whether the list
             // treats its lines as plain text, since a rich text view would take that word for a
             // tag and drop it.
             QZORDetailedErrorDialog dialog(QMessageBox::Critical, QObject::tr("Translation"),
                                            QObject::tr("The translation failed"),
                                            QObject::tr("3 features could not be written."),
                                            {QStringLiteral("Feature 12: geometry is empty"),
                                             QStringLiteral("Feature 40: <unknown> attribute 'class'"),
                                             QStringLiteral("Feature 41: coordinate system LL84 missing")},
                                            QObject::tr("Details..."), parent);
             dialog.exec();
         }},
        {QStringLiteral("moreinformation"), QObject::tr("More information"),
         [](QWidget *parent) {
             // Title and content are set before exec, which does not return until the dialog is
             // closed.
             QZORMoreInformationDialog dialog(parent);
             dialog.setWindowTitle(QObject::tr("Release Notes"));
             dialog.setContent(QObject::tr("<h3>2021.1</h3><ul><li>Readers remember their encoding.</li>"
                                           "<li>Dialogs remember their size.</li></ul>"));
             dialog.exec();
         }},
        {QStringLiteral("options"), QObject::tr("Options dialog"),
         [](QWidget *parent) {
             // Declared before the dialog so that it is destroyed after it: locals go in reverse
             // order, and two of the pages hold this raw pointer for as long as they live.
             QScopedPointer<QSettings> settings(QZORSettingsMgr::getApplicationSettings(QStringLiteral("Demo")));
             OptionsDialog dialog(parent);
             dialog.setWindowTitle(QObject::tr("Options"));
             dialog.addPage(new GeneralPage(settings.data()));
             dialog.addPage(new HubPage(settings.data()));
             dialog.addPage(new HelpOptionsPage);
             dialog.exec();
         }},
        {QStringLiteral("login"), QObject::tr("Login dialog"),
         [](QWidget *parent) {
             QZORUsernamePasswordDlg dialog(QStringLiteral("hub.example.org"), true, parent);
             dialog.setWindowTitle(QObject::tr("Hub Login"));
             dialog.setUsername(QStringLiteral("ann"));
             dialog.exec();
         }},
        {QStringLiteral("colour"), QObject::tr("Colour dialog"),
         [](QWidget *parent) {
             QZORColorDialog dialog(parent);
             dialog.setWindowTitle(QObject::tr("Fill Colour"));
             // The colour below has an alpha of 160 out of 255, about 63 percent opaque. Without
             // this option the dialog has no control that could show or change it.
             dialog.setOption(QColorDialog::ShowAlphaChannel, true);
             dialog.setCurrentColor(QColor(40, 120, 200, 160));
             dialog.exec();
         }},
        {QStringLiteral("font"), QObject::tr("Font dialog"),
         [](QWidget *parent) {
             QFont initial(QStringLiteral("DejaVu Sans"), 12);
             initial.setBold(true);
             // A static call that creates and runs the dialog itself, so there is no local object
             // to set up. The initial family is one of the three offered, and the font chosen is
             // not used.
             QZORFontDialog::getFont(
                 nullptr, initial,
                 ui::param::def::FontSettings(true, true, true,
                                              {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                               QStringLiteral("DejaVu Sans Mono")}),
                 parent);
         }},
        {QStringLiteral("listelement"), QObject::tr("List element prompt"),
         [](QWidget *parent) {
             // The attribute name has two empty pairs of braces, one in the middle and one at the
             // end, so the prompt has more than one list to ask about.
             QZORListPromptDlg dialog(QObject::tr("Label attribute:"), QStringLiteral("lanes{}.marking.colour{}"),
                                      parent);
             dialog.exec();
         }},
        {QStringLiteral("listelements"), QObject::tr("List elements prompt"),
         [](QWidget *parent) {
             QZORMultiListPromptDlg dialog(QObject::tr("Attributes to keep:"),
                                           {QStringLiteral("lanes{}.width"), QStringLiteral("signs{}")}, false, parent);
             dialog.exec();
         }},
        {QStringLiteral("geodatabase"), QObject::tr("Geodatabase folder"),
         [](QWidget *parent) {
             // This function also runs its own dialog and returns when it is closed; the folder
             // picked is dropped.
             selectGeodatabaseFolder(parent, QObject::tr("Select a Geodatabase"), QString(), true, true);
         }},
        {QStringLiteral("wizard"), QObject::tr("Wizard"),
         [](QWidget *parent) {
             QZORWizard wizard(kHelpTopic, parent);
             wizard.setWindowTitle(QObject::tr("New Translation"));
             // The pages are filled first and added afterwards. The source page is added before
             // the target page, which makes it the one the wizard opens on.
             auto *source = new QZORWizardPage;
             source->setTitle(QObject::tr("Source"));
             source->setSubTitle(QObject::tr("Choose the dataset to read."));
             auto *form = new QFormLayout(source);
             form->addRow(QObject::tr("Dataset:"), new QLineEdit(QStringLiteral("/data/roads.pvq"), source));
             form->addRow(QObject::tr("Encoding:"), new QLineEdit(QStringLiteral("UTF-8"), source));
             auto *target = new QZORWizardPage;
             target->setTitle(QObject::tr("Destination"));
             wizard.addPage(source);
             wizard.addPage(target);
             wizard.addShowChangesButton(QObject::tr("<p>Wizards remember the last dataset.</p>"));
             wizard.exec();
         }},
        {QStringLiteral("dialogbase"), QObject::tr("Dialog base"),
         [](QWidget *parent) {
             ReaderDialog dialog(parent);
             dialog.exec();
         }},
    };
}

// Puts one example of each control in a form row. Everything is parented to the group and the
// group to the window, so deleting the window frees it all.
QWidget *controlsGroup(QWidget *window)
{
    auto *group = new QGroupBox(QObject::tr("Labels, buttons and indicators"), window);
    auto *form = new QFormLayout(group);
    form->addRow(new QZORLabel(QStringLiteral("Link"), QObject::tr("Link:"), group),
                 new QZORLinkLabel(QStringLiteral("Site"), QObject::tr("Product site"),
                                   QUrl(QStringLiteral("https://example.org")), group));
    auto *check = new QZORCheckBox(QStringLiteral("Cache"), QObject::tr("Cache features"), group);
    check->setChecked(true);
    form->addRow(new QZORLabel(QStringLiteral("Check"), QObject::tr("Check box:"), group), check);
    auto *radio = new QZORRadioButton(QStringLiteral("Help"),
                                      QObject::tr("Read <a href=\"zorhelp://demo_dialogs\">about readers</a>"), group);
    radio->setChecked(true);
    form->addRow(new QZORLabel(QStringLiteral("Radio"), QObject::tr("Radio button:"), group), radio);
    // Created without a parent: the form takes the layout over when the row is added below. The
    // stretch at its end keeps the buttons together on the left when the window is widened.
    auto *buttons = new QHBoxLayout;
    auto *add = new QZORToolButton(QStringLiteral("Add"), group);
    add->setIcon(QZORToolButton::addIcon());
    auto *remove = new QZORToolButton(QStringLiteral("Delete"), group);
    remove->setIcon(QZORToolButton::deleteIcon());
    auto *browse = new QZORPushButton(QStringLiteral("Browse"), group);
    browse->setHorizontalEllipsis();
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addWidget(browse);
    buttons->addWidget(new QZORIconButton(QStringLiteral("Play"), QZORToolButton::addIcon(), group));
    buttons->addStretch();
    form->addRow(new QZORLabel(QStringLiteral("Buttons"), QObject::tr("Buttons:"), group), buttons);
    auto *indicator = new QZORActivityIndicator(group);
    form->addRow(new QZORLabel(QStringLiteral("Spinner"), QObject::tr("Activity:"), group), indicator);

    auto *loading = new QZORLoadingStackWidget(group);
    loading->setLoadingWidget(new QLabel(QObject::tr("Loaded content"), loading));
    // No end of the load is reported anywhere, so the stack stays in its loading state for as long
    // as the window is open, and the label set above is the content it would change to.
    loading->loadStarted(QObject::tr("Reading roads.pvq"));
    loading->setMinimumHeight(70);
    form->addRow(new QZORLabel(QStringLiteral("Loading"), QObject::tr("Loading stack:"), group), loading);

    // A wrapper that gives the form a single widget for the row. Only the label is in its layout;
    // the overlay is a further child of the wrapper that is told which widget to cover. Without
    // margins the label fills the whole wrapper.
    auto *covered = new QWidget(group);
    auto *coveredLayout = new QVBoxLayout(covered);
    coveredLayout->setContentsMargins(0, 0, 0, 0);
    auto *target = new QLabel(QObject::tr("A form section"), covered);
    target->setMinimumHeight(60);
    coveredLayout->addWidget(target);
    auto *overlay = new QZORProgressOverlayer(target, covered);
    // Nothing hides the overlay again, so it can be seen at any time.
    overlay->showOverlayWithActivityIndicator(QObject::tr("Counting features"));
    form->addRow(new QZORLabel(QStringLiteral("Overlay"), QObject::tr("Overlay:"), group), covered);
    return group;
}

// The theme is switched before the first widget is made, so that the widgets and the cached icons
// are created in it. The help topics are registered here as well as in the host's set-up, so
// registerDemoHelp has to bear repeated calls. The caller owns the window.
QWidget *createDialogsWindow(bool dark)
{
    applyDemoTheme(dark);
    registerDemoHelp();
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("dialogsWindow"));
    window->setWindowTitle(dark ? QObject::tr("Dialogs in the dark style") : QObject::tr("Dialogs in the light style"));
    auto *layout = new QHBoxLayout(window);
    auto *openers = new QGroupBox(QObject::tr("Open a dialog"), window);
    auto *column = new QVBoxLayout(openers);
    for (const DemoDialog &d : demoDialogs()) {
        auto *button = new QZORPushButton(d.name, d.title, openers);
        // The row is copied into the lambda, because the list it comes from is a temporary that is
        // gone after the loop. The window serves as the dialog's parent and as the connection's
        // context, so the click handler cannot outlive it.
        QObject::connect(button, &QPushButton::clicked, window, [d, window] { d.open(window); });
        column->addWidget(button);
    }
    column->addStretch();
    layout->addWidget(openers);
    // The stretch factor gives the controls the extra width when the window grows; the column of
    // buttons keeps its own.
    layout->addWidget(controlsGroup(window), 1);
    window->resize(760, 440);
    return window;
}

// The screenshot of a modal dialog: the dialog is run for real and grabbed once it is filled.
// Dialogs fill parts of themselves from timers of their own (the list prompts' results after
// 250 ms), so the picture is taken when the dialog has been up for a while.
QWidget *dialogSnapshot(const DemoDialog &d, bool dark)
{
    applyDemoTheme(dark);
    registerDemoHelp();
    auto *shot = new QLabel;
    auto *poll = new QTimer(shot);
    // Invalid until started, which marks that no dialog has been seen yet. It is shared because
    // the lambda holds its captures as constants, and the lambda stays connected after this
    // function has returned.
    auto shown = std::make_shared<QElapsedTimer>();
    QObject::connect(poll, &QTimer::timeout, shot, [shot, poll, shown] {
        // With no modal widget up the cast gives null, and the tick does nothing but wait for the
        // next one.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // The wait is counted from the first tick that sees the dialog, not from the timer's
        // start, so a dialog that is slow to build still gets its full time on screen.
        if (!shown->isValid())
            shown->start();
        // With a tick every 50 ms, a dialog first seen at 0 ms is grabbed about twelve ticks
        // later, well after the 250 ms the list prompts need.
        if (shown->elapsed() < 600)
            return;
        // Stopped before the dialog is closed: the timer lives as long as the label, and a later
        // tick would find the next modal dialog and close that one too.
        poll->stop();
        const QPixmap pixmap = dialog->grab();
        shot->setPixmap(pixmap);
        shot->resize(pixmap.size());
        // Ends the dialog's event loop, so that the open call below returns. Rejected makes it
        // count as cancelled.
        dialog->done(QDialog::Rejected);
    });
    // Must come before the open call, which blocks: the ticks are delivered by the event loop the
    // dialog runs.
    poll->start(50);
    d.open(nullptr);
    return shot;
}

// The lambda runs while static objects are initialised; the constant exists to make that happen.
// With 13 dialogs and the window itself, it registers 14 entries per theme, 28 in all.
const bool registered = [] {
    for (bool dark : {false, true}) {
        const QString theme = dark ? QStringLiteral("dark") : QStringLiteral("light");
        DemoWindows::add(QStringLiteral("dialogs-") + theme,
                         dark ? QObject::tr("Dialogs (dark)") : QObject::tr("Dialogs (light)"),
                         [dark] { return createDialogsWindow(dark); });
        for (const DemoDialog &d : demoDialogs()) {
            // The row "login" in the light pass becomes "dialog-login-light" with the title "Login
            // dialog (light)". Both lambdas copy the row, as the list dies with the loop. The
            // picture is taken in the theme of its own entry, while the run function takes no
            // theme and opens the dialog in whatever look the application has.
            DemoWindows::addDialog(
                QStringLiteral("dialog-%1-%2").arg(d.name, theme), QStringLiteral("%1 (%2)").arg(d.title, theme),
                [d, dark] { return dialogSnapshot(d, dark); }, [d](QWidget *parent) { d.open(parent); });
        }
    }
    return true;
}();

} // namespace
