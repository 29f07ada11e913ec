#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/qzordialog.h"

#include <uiparamdef/fontsettings.h>

#include <QFont>
#include <QFontDatabase>
#include <QSet>
#include <QWidget>

class QLabel;
class QZORCheckBox;
class QZORComboBox;
class QZORFontListView;
class QZORLineEdit;

// A font chooser shaped by a font parameter's settings: the family always, the style, the size
// and the effects (strikeout, underline) only when the settings include them. Settings with
// supported fonts restrict the families to those, installed or not; a family that is not
// installed is offered with the four plain style names and the standard sizes, and shows no
// preview. GUI thread only.
class QZOREXT_EXPORT QZORFontWidget : public QWidget
{
    Q_OBJECT

public:
    QZORFontWidget(const QFont &initial, const ui::param::def::FontSettings &settings, QWidget *parent = nullptr);

    // The chosen family, with the parts the settings include: bold and italic from the style's
    // name, the typed size, the effects. A part the settings leave out keeps QFont's default.
    QFont selectedFont() const;

public Q_SLOTS:
    void updateStyles();
    void updateSample();
    void updateFontFamilies();
    void updateSize();
    void familyHighlighted(int row);
    void styleHighligted(int row);
    // Takes the index of the writing-system list.
    void writingSystemHighlighted(int index);
    void sizeHighlighted(int row);
    void sizeChanged(const QString &size);

private:
    void updateFromFont();
    // "Bold Italic", "Bold", "Italic" or "Regular".
    static QString getStyleName(const QFont &font);
    bool familyInFontsDb(const QString &family) const;
    void setupUi();
    void followFamily();
    void followStyle();

    QFont currentFont_;
    QFontDatabase fontDb_;
    int writingSystem_ = QFontDatabase::Any;
    QSet<QString> familiesNotInDb_;
    QLabel *noPreviewLabel_ = nullptr;
    QZORLineEdit *familyEdit_ = nullptr;
    QZORFontListView *familyList_ = nullptr;
    QZORLineEdit *styleEdit_ = nullptr;
    QZORFontListView *styleList_ = nullptr;
    QZORLineEdit *sizeEdit_ = nullptr;
    QZORFontListView *sizeList_ = nullptr;
    QZORLineEdit *sampleEdit_ = nullptr;
    QZORCheckBox *strikeout_ = nullptr;
    QZORCheckBox *underline_ = nullptr;
    QZORComboBox *writingSystems_ = nullptr;
    ui::param::def::FontSettings settings_;
};

// The font chooser in a dialog with OK, Cancel and Help. Hosts call getFont(); the library
// itself never opens it. GUI thread only.
class QZOREXT_EXPORT QZORFontDialog : public QZORDialog
{
    Q_OBJECT

public:
    QZORFontDialog(const QFont &initial, const ui::param::def::FontSettings &settings, QWidget *parent = nullptr);

    QFont getFont() const;

    // Runs the dialog; `ok` (when not null) tells whether it was accepted. The chosen font when
    // accepted, otherwise `initial`.
    static QFont getFont(bool *ok, const QFont &initial, const ui::param::def::FontSettings &settings,
                         QWidget *parent = nullptr);

private:
    QZORFontWidget *fontWidget_ = nullptr;
};
