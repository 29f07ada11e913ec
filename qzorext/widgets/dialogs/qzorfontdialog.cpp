/*
 * Lets the user pick a font from linked lists and shows the choice in a sample line. Where the
 * columns exist, a choice runs down them: a family refills the styles, a style refills the sizes,
 * and updateSample() draws the result and stores it in currentFont_. The refills look up the
 * earlier style and size in currentFont_, so a choice survives a change of family where the new
 * one offers it. Each refill blocks the signals of the list it fills and then calls the next step
 * itself, once. Columns the settings leave out stay null pointers, which the methods test for.
 */
#include "widgets/dialogs/qzorfontdialog.h"

#include "widgets/controls/qzorcheckbox.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlabel.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/dialogs/qzorfontlistview_p.h"

#include <qzorcore/qzorstringcodecs.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// These names are shown in the style list and also matched as text: getStyleName() results are
// looked up among the styles, and selectedFont() searches for the words Bold and Italic.
const QString kRegular = QStringLiteral("Regular");
const QString kBold = QStringLiteral("Bold");
const QString kItalic = QStringLiteral("Italic");
const QString kBoldItalic = QStringLiteral("Bold Italic");

// One column of the chooser: its label above a read-only edit above the list.
QZORFontListView *addColumn(QGridLayout *grid, int column, QZORLabel *label, QZORLineEdit *edit,
                            const QString &listName, QWidget *parent)
{
    auto *list = new QZORFontListView(parent);
    list->setObjectName(listName);
    label->setBuddy(list);
    grid->addWidget(label, 0, column);
    grid->addWidget(edit, 1, column);
    grid->addWidget(list, 2, column);
    return list;
}

} // namespace

QZORFontWidget::QZORFontWidget(const QFont &initial, const ui::param::def::FontSettings &settings, QWidget *parent)
    : QWidget(parent)
    , currentFont_(initial)
    , settings_(settings)
{
    setupUi();
    updateFromFont();
}

void QZORFontWidget::setupUi()
{
    setWindowTitle(tr("Select Font"));
    auto *grid = new QGridLayout(this);

    familyEdit_ = new QZORLineEdit(this);
    familyEdit_->setObjectName(QStringLiteral("FamilyFontEdit"));
    familyEdit_->setReadOnly(true);
    familyList_ = addColumn(grid, 0, new QZORLabel(QStringLiteral("FontFamilyLabel"), tr("&Font"), this), familyEdit_,
                            QStringLiteral("FamilyFontListView"), this);
    familyEdit_->setFocusProxy(familyList_);
    connect(familyList_, &QZORFontListView::highlighted, this, &QZORFontWidget::familyHighlighted);

    if (settings_.includeStyle()) {
        styleEdit_ = new QZORLineEdit(this);
        styleEdit_->setObjectName(QStringLiteral("StyleEdit"));
        styleEdit_->setReadOnly(true);
        styleList_ = addColumn(grid, 2, new QZORLabel(QStringLiteral("FontStyleLabel"), tr("Font St&yle"), this),
                               styleEdit_, QStringLiteral("StyleFontListView"), this);
        styleEdit_->setFocusProxy(styleList_);
        connect(styleList_, &QZORFontListView::highlighted, this, &QZORFontWidget::styleHighligted);
    }

    if (settings_.includeSize()) {
        sizeEdit_ = new QZORLineEdit(this);
        sizeEdit_->setObjectName(QStringLiteral("SizeEdit"));
        // Typing is allowed here, unlike in the family and style edits, but Tab passes the field
        // by; a click enters it.
        sizeEdit_->setFocusPolicy(Qt::ClickFocus);
        sizeEdit_->setValidator(new QIntValidator(1, 512, sizeEdit_));
        sizeList_ = addColumn(grid, 4, new QZORLabel(QStringLiteral("FontSizeLabel"), tr("&Size"), this), sizeEdit_,
                              QStringLiteral("SizeFontListView"), this);
        connect(sizeList_, &QZORFontListView::highlighted, this, &QZORFontWidget::sizeHighlighted);
        // textChanged fires for typed and for programmatic text, so code that sets the field
        // itself blocks its signals first.
        connect(sizeEdit_, &QLineEdit::textChanged, this, &QZORFontWidget::sizeChanged);
    }

    if (settings_.includeEffects()) {
        auto *effects = new QGroupBox(tr("Effects"), this);
        auto *column = new QVBoxLayout(effects);
        strikeout_ = new QZORCheckBox(QStringLiteral("strikeout"), tr("Stri&keout"), effects);
        underline_ = new QZORCheckBox(QStringLiteral("underline"), tr("&Underline"), effects);
        column->addWidget(strikeout_);
        column->addWidget(underline_);
        grid->addWidget(effects, 4, 0);
        // clicked, unlike toggled, does not fire for setChecked(), so updateFromFont() can preset
        // the boxes while the lists are still empty.
        connect(strikeout_, &QAbstractButton::clicked, this, &QZORFontWidget::updateSample);
        connect(underline_, &QAbstractButton::clicked, this, &QZORFontWidget::updateSample);
    }

    grid->setColumnStretch(0, 38);
    grid->setColumnStretch(2, 24);
    grid->setColumnStretch(4, 10);

    auto *sample = new QGroupBox(tr("Sample"), this);
    auto *sampleRow = new QHBoxLayout(sample);
    sampleEdit_ = new QZORLineEdit(sample);
    sampleEdit_->setObjectName(QStringLiteral("Sample"));
    // With its size hint ignored, a sample in a large point size does not push the dialog wider or
    // taller.
    sampleEdit_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    sampleEdit_->setAlignment(Qt::AlignCenter);
    sampleEdit_->setReadOnly(true);
    sampleEdit_->setText(QStringLiteral("AaBbYyZz"));
    sampleRow->addWidget(sampleEdit_);
    noPreviewLabel_ = new QLabel(tr("Preview not supported for selected font."), sample);
    noPreviewLabel_->setAlignment(Qt::AlignCenter);
    noPreviewLabel_->setObjectName(QStringLiteral("lblnoPreviewLabel"));
    noPreviewLabel_->hide();
    sampleRow->addWidget(noPreviewLabel_);
    grid->addWidget(sample, 4, 2, 4, 4);

    auto *writing = new QGroupBox(tr("Wr&iting System"), this);
    auto *writingRow = new QHBoxLayout(writing);
    writingSystems_ = new QZORComboBox(QStringLiteral("WritingSystem"), writing);
    for (int system = QFontDatabase::Any; system < QFontDatabase::WritingSystemsCount; ++system) {
        const QString name = QFontDatabase::writingSystemName(QFontDatabase::WritingSystem(system));
        // A system without a name gets no entry, so rows and enum values may differ; the value
        // travels as item data.
        if (!name.isEmpty())
            writingSystems_->addItem(name, system);
    }
    writingRow->addWidget(writingSystems_);
    grid->addWidget(writing, 7, 0);
    connect(writingSystems_, QOverload<int>::of(&QComboBox::activated), this,
            &QZORFontWidget::writingSystemHighlighted);

    familyList_->setFocus();
}

void QZORFontWidget::updateFromFont()
{
    familyEdit_->setText(currentFont_.family());
    if (styleEdit_ && !fontDb_.styles(currentFont_.family()).isEmpty())
        styleEdit_->setText(getStyleName(currentFont_));
    if (strikeout_) {
        strikeout_->setChecked(currentFont_.strikeOut());
        underline_->setChecked(currentFont_.underline());
    }
    updateFontFamilies();
}

// Only bold() and italic() count, so four names cover every font. The test for both must come
// first, or a bold italic font would come out as Bold.
QString QZORFontWidget::getStyleName(const QFont &font)
{
    if (font.bold() && font.italic())
        return kBoldItalic;
    if (font.bold())
        return kBold;
    if (font.italic())
        return kItalic;
    return kRegular;
}

// Always true when the settings name no supported fonts, as familiesNotInDb_ is then never filled.
bool QZORFontWidget::familyInFontsDb(const QString &family) const
{
    return !familiesNotInDb_.contains(family);
}

void QZORFontWidget::updateFontFamilies()
{
    {
        // Blocks the view's signals, not the model's, so the list still updates. Without this,
        // setCurrentRow() would run familyHighlighted() and the steps after it here, and then
        // again through followFamily() below.
        const QSignalBlocker blocker(familyList_);
        QStringList families = fontDb_.families(QFontDatabase::WritingSystem(writingSystem_));
        const QStringList supported = settings_.supportedFonts();
        if (!supported.isEmpty()) {
            QStringList listed;
            QStringList missing;
            // Compares with the families of the chosen writing system: if only A of the supported
            // A and B is among them, A goes to listed and B to missing. Both are offered, B
            // without a preview.
            for (const QString &family : supported)
                (families.contains(family) ? listed : missing) << family;
            familiesNotInDb_ = QSet<QString>(missing.cbegin(), missing.cend());
            families = QZORSortStringList(listed + missing, QZORSortAlphabetic);
        }
        familyList_->setStringList(families);
        // indexOf() gives -1 for a family that is not listed, which becomes row 0; in an empty
        // list that row is invalid and the current text is empty.
        familyList_->setCurrentRow(qMax(0, families.indexOf(currentFont_.family())));
        // The edit follows the list, which falls back to its first family.
        familyEdit_->setText(familyList_->currentText());
    }
    followFamily();
}

void QZORFontWidget::followFamily()
{
    if (styleList_)
        updateStyles();
    else
        updateSample();
}

void QZORFontWidget::followStyle()
{
    if (sizeList_)
        updateSize();
    else
        updateSample();
}

void QZORFontWidget::updateStyles()
{
    if (!styleList_)
        return;
    {
        const QSignalBlocker blocker(styleList_);
        const QString family = familyList_->currentText();
        const QStringList dbStyles = fontDb_.styles(family);
        QStringList styles;
        if (settings_.supportedFonts().isEmpty()) {
            styles = dbStyles;
        } else if (!familyInFontsDb(family)) {
            styles = QStringList{kRegular, kBold, kItalic, kBoldItalic};
        } else {
            // Folds the database's styles into the four plain names without duplicates: Light,
            // Regular and Bold become Regular and Bold, as Light is neither bold nor italic.
            for (const QString &style : dbStyles) {
                QFont plain;
                plain.setBold(fontDb_.bold(family, style));
                plain.setItalic(fontDb_.italic(family, style));
                const QString name = getStyleName(plain);
                if (!styles.contains(name))
                    styles << name;
            }
        }
        styleList_->setStringList(styles);
        // currentFont_ still holds the style from before the family changed, so Bold stays chosen
        // if the new family has it; otherwise the first style is taken.
        styleList_->setCurrentRow(qMax(0, styles.indexOf(getStyleName(currentFont_))));
        styleEdit_->setText(styleList_->currentText());
    }
    followStyle();
}

void QZORFontWidget::updateSize()
{
    if (!sizeList_)
        return;
    {
        const QSignalBlocker blocker(sizeList_);
        const QString family = familyList_->currentText();
        if (family.isEmpty()) {
            const QSignalBlocker editBlocker(sizeEdit_);
            sizeEdit_->clear();
        } else {
            // Without a style column the sizes are those of the current font's style; a family
            // without styles is looked up as regular.
            QString style = styleList_ ? styleList_->currentText() : getStyleName(currentFont_);
            if (style.isEmpty())
                style = kRegular;
            // An absent family is not looked up; its sizes come from the standard list, with the
            // fixed list as the last resort, so texts.first() below always has an element.
            QList<int> sizes;
            if (familyInFontsDb(family))
                sizes = fontDb_.pointSizes(family, style);
            if (sizes.isEmpty())
                sizes = QFontDatabase::standardSizes();
            if (sizes.isEmpty())
                sizes = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
            QStringList texts;
            for (int size : sizes)
                texts << QString::number(size);
            sizeList_->setStringList(texts);
            // A current size of 12 stays if it is listed. A font set in pixels has a point size of
            // -1, which is not listed, so the first size is taken.
            const QString current = QString::number(currentFont_.pointSize());
            const QSignalBlocker editBlocker(sizeEdit_);
            sizeEdit_->setText(texts.contains(current) ? current : texts.first());
        }
    }
    // The edit's signals were blocked, so the matching row and the sample are brought up to date
    // here, once.
    sizeChanged(sizeEdit_->text());
}

void QZORFontWidget::updateSample()
{
    const QString family = familyList_->currentText();
    if (family.isEmpty()) {
        sampleEdit_->clear();
        return;
    }
    // selectedFont() still returns the absent family, but currentFont_ keeps its earlier value, so
    // later refills go by the font it held before.
    if (!familyInFontsDb(family)) {
        sampleEdit_->hide();
        noPreviewLabel_->show();
        return;
    }
    sampleEdit_->show();
    noPreviewLabel_->hide();
    const QFont font = selectedFont();
    sampleEdit_->setFont(font);
    currentFont_ = font;
}

QFont QZORFontWidget::selectedFont() const
{
    QFont font;
    font.setFamily(familyList_->currentText());
    if (styleList_) {
        const QString style = styleList_->currentText();
        // "Bold Italic" contains both words and sets both flags; "Regular" contains neither.
        font.setItalic(style.contains(kItalic));
        font.setBold(style.contains(kBold));
    }
    if (sizeEdit_) {
        // An emptied size field keeps the default size rather than asking for 0 points.
        const int points = sizeEdit_->text().toInt();
        if (points > 0)
            font.setPointSize(points);
    }
    if (strikeout_) {
        font.setStrikeOut(strikeout_->isChecked());
        font.setUnderline(underline_->isChecked());
    }
    return font;
}

void QZORFontWidget::familyHighlighted(int row)
{
    familyEdit_->setText(familyList_->text(row));
    followFamily();
}

void QZORFontWidget::styleHighligted(int row)
{
    if (styleEdit_)
        styleEdit_->setText(styleList_->text(row));
    followStyle();
}

void QZORFontWidget::sizeHighlighted(int row)
{
    if (!sizeEdit_)
        return;
    {
        // Otherwise setText() would reach sizeChanged(), which would set the list's row again and
        // update the sample an extra time.
        const QSignalBlocker blocker(sizeEdit_);
        sizeEdit_->setText(sizeList_->text(row));
    }
    updateSample();
}

// Makes the list follow the field: 12 selects its row, while 13, if not in the list, leaves no row
// current and still counts, because selectedFont() reads the edit.
void QZORFontWidget::sizeChanged(const QString &size)
{
    if (sizeList_) {
        const QSignalBlocker blocker(sizeList_);
        const int row = sizeList_->stringList().indexOf(size);
        if (row >= 0) {
            sizeList_->setCurrentRow(row);
        } else {
            sizeList_->clearSelection();
            sizeList_->setCurrentRow(-1);
        }
    }
    updateSample();
}

void QZORFontWidget::writingSystemHighlighted(int index)
{
    const QVariant system = writingSystems_->itemData(index);
    writingSystem_ = system.isValid() ? system.toInt() : index;
    // Set before the refresh, which ends in updateSample() and clears the text again when no
    // family is left.
    sampleEdit_->setText(QFontDatabase::writingSystemSample(QFontDatabase::WritingSystem(writingSystem_)));
    updateFontFamilies();
}

QZORFontDialog::QZORFontDialog(const QFont &initial, const ui::param::def::FontSettings &settings, QWidget *parent)
    : QZORDialog(parent)
    , fontWidget_(new QZORFontWidget(initial, settings, this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(fontWidget_);
    auto *row = new QHBoxLayout;
    row->addWidget(addHelpButton());
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    row->addWidget(buttons);
    layout->addLayout(row);
    setWindowTitle(tr("Choose a font"));
    // Goes through QZORDialog::accept(), so a group of field validators set on the dialog can hold
    // OK back.
    connect(buttons, &QDialogButtonBox::accepted, this, &QZORDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Comes after the layout is filled, since the height is taken from the size hint; the starting
    // width is 500 whatever the columns.
    resize(500, sizeHint().height());
    fontWidget_->setFocus();
}

QFont QZORFontDialog::getFont() const
{
    return fontWidget_->selectedFont();
}

QFont QZORFontDialog::getFont(bool *ok, const QFont &initial, const ui::param::def::FontSettings &settings,
                              QWidget *parent)
{
    QZORFontDialog dialog(initial, settings, parent);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    if (ok)
        *ok = accepted;
    // Read while the dialog still exists, as the choice is held in its widgets.
    return accepted ? dialog.getFont() : initial;
}
