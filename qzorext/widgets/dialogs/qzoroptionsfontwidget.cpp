/*
 * Edits one font, held in font_, either as a line of text with a button for the font dialog or
 * through a family box with an optional size box. The constructor fixes the form, and the pointers
 * of the unused controls stay null, which the other methods test to tell the forms apart. Each
 * accepted user change is stored in font_ first and then announced by fontChanged().
 * setCurrentFont() goes the other way and brings the controls in line with a given font.
 */
#include "widgets/dialogs/qzoroptionsfontwidget.h"

#include "core/qzorfontstrings.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlineedit.h"
#include "widgets/controls/qzortoolbutton.h"

#include <qzorcore/qzorconnect.h>
#include <uiparamdef/fontsettings.h>
#include <uiparammodel/validator.h>

#include <QEvent>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QIntValidator>

namespace {

QString fontText(const QFont &font)
{
    return QZORFontToString(font, ui::param::def::FontSettings());
}

} // namespace

QZOROptionsFontWidget::QZOROptionsFontWidget(const QFont &font, EditOptions options, QWidget *parent)
    : QWidget(parent)
    , font_(font)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (options == EditAsText) {
        text_ = new QZORLineEdit(this);
        auto *validator = new ui::param::model::SingleStringValidator(this);
        // Only the part before the first comma is checked, without regard to case: "arial, 10"
        // passes if Arial is installed, whatever follows the comma.
        validator->setCheck([](const QString &text, QString &message) {
            const QString family = text.section(QLatin1Char(','), 0, 0).trimmed();
            if (!family.isEmpty() && QFontDatabase().families().contains(family, Qt::CaseInsensitive))
                return true;
            message = tr("Enter an installed font family, optionally followed by a size and styles.");
            return false;
        });
        text_->setText(fontText(font_));
        text_->setZORValidator(validator);
        layout->addWidget(text_, 1);
        QZORTimedConnect(text_, SIGNAL(textEdited(QString)), this, SLOT(updateText()), 250);
        auto *button = new QZORToolButton(QStringLiteral("EditFontBtn"), this);
        button->setHorizontalEllipsis();
        layout->addWidget(button);
        connect(button, &QAbstractButton::clicked, this, &QZOROptionsFontWidget::showFontDialog);
        return;
    }
    family_ = new QFontComboBox(this);
    family_->installEventFilter(this);
    layout->addWidget(family_, 1);
    if (options == EditFamilyAndSize) {
        size_ = new QZORComboBox(QStringLiteral("combo"), this);
        size_->setEditable(true);
        size_->setValidator(new QIntValidator(1, 512, size_));
        size_->setFixedWidth(60);
        layout->addWidget(size_);
        connect(size_, &QComboBox::editTextChanged, this, &QZOROptionsFontWidget::changeSize);
    }
    // The family is set before changeFont() is connected, so construction does not announce a
    // change.
    family_->setCurrentFont(font_);
    rebuildSizes();
    connect(family_, &QFontComboBox::currentFontChanged, this, &QZOROptionsFontWidget::changeFont);
}

void QZOROptionsFontWidget::setCurrentFont(const QFont &font)
{
    // font_ must be set before the family box: a differing font makes the box call changeFont() at
    // once, which takes the point size to keep from font_. In that case fontChanged() is emitted
    // too.
    font_ = font;
    if (text_) {
        text_->setText(fontText(font_));
        return;
    }
    family_->setCurrentFont(font);
    rebuildSizes();
}

void QZOROptionsFontWidget::changeFont(const QFont &font)
{
    const int points = font_.pointSize();
    font_ = font;
    // pointSize() is -1 for a font sized in pixels, and then the size of the new font stays.
    // Otherwise only the size carries over: picking Times with Arial 12 set gives Times 12.
    if (points > 0)
        font_.setPointSize(points);
    rebuildSizes();
    Q_EMIT fontChanged(font_);
}

void QZOROptionsFontWidget::changeSize(const QString &size)
{
    bool ok = false;
    const int points = size.toInt(&ok);
    // This runs on every keystroke, so an emptied field is passed over and font_ keeps its last
    // size.
    if (!ok || points <= 0)
        return;
    font_.setPointSize(points);
    Q_EMIT fontChanged(font_);
}

void QZOROptionsFontWidget::updateText()
{
    if (!text_ || !text_->isValid())
        return;
    font_ = QZORStringToFont(text_->text(), QFont(QStringLiteral("Arial"), 9));
    Q_EMIT fontChanged(font_);
}

void QZOROptionsFontWidget::showFontDialog()
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font_, this, QString());
    if (!ok)
        return;
    if (text_)
        text_->setText(fontText(chosen));
    // Setting the text from code does not emit textEdited(), so updateText() does not run; the
    // chosen font is stored directly rather than read back from its text.
    font_ = chosen;
    Q_EMIT fontChanged(font_);
}

void QZOROptionsFontWidget::rebuildSizes()
{
    if (!size_)
        return;
    // Clearing and refilling the box changes its edit text, which would otherwise reach
    // changeSize() and overwrite the font's size.
    const QSignalBlocker blocker(size_);
    size_->clear();
    const QString current = QString::number(font_.pointSize());
    int selected = -1;
    for (int points : QFontDatabase().pointSizes(font_.family())) {
        // The count before adding is the index the new item gets: with sizes 8, 9, 10 and a 9
        // point font, selected becomes 1. A size not in the list, such as 13, is put into the edit
        // field instead.
        if (QString::number(points) == current)
            selected = size_->count();
        size_->addItem(QString::number(points));
    }
    if (selected >= 0)
        size_->setCurrentIndex(selected);
    else
        size_->setEditText(current);
}

bool QZOROptionsFontWidget::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sits on the family box alone, so turning the wheel over it does not switch the
    // family.
    if (event->type() == QEvent::Wheel)
        return true;
    return QWidget::eventFilter(watched, event);
}
