#pragma once

#include "qzorext_export.h"

#include <QFont>
#include <QWidget>

class QFontComboBox;
class QZORComboBox;
class QZORLineEdit;

// The font chooser of options pages: a family box (with an optional size box), or a text line
// ("family,size,BOLD,...") with a button that opens the font dialog. The mouse wheel never
// changes the family. GUI thread only.
class QZOREXT_EXPORT QZOROptionsFontWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QFont currentFont READ currentFont WRITE setCurrentFont)

public:
    enum EditOptions { EditFamily = 0, EditFamilyAndSize = 1, EditAsText = 2 };

    QZOROptionsFontWidget(const QFont &font, EditOptions options, QWidget *parent = nullptr);

    QFont currentFont() const { return font_; }
    // Shows the font; does not emit fontChanged() itself.
    void setCurrentFont(const QFont &font);

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void fontChanged(const QFont &font);

public Q_SLOTS:
    void changeFont(const QFont &font);
    // Ignores a text that is not a whole number.
    void changeSize(const QString &size);
    void showFontDialog();
    // Takes the text line's font when the line holds a valid font text.
    void updateText();

private:
    void rebuildSizes();

    QFont font_;
    QFontComboBox *family_ = nullptr;
    QZORComboBox *size_ = nullptr;
    QZORLineEdit *text_ = nullptr;
};
