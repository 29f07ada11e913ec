#pragma once

#include "qzorext_export.h"

#include "widgets/dialogs/qzordialog.h"

#include <QColorDialog>

class QDialogButtonBox;
class QSlider;

// A slider from "Transparent" to "Opaque" for a colour's alpha (0 to 255, opaque at start).
class QZOREXT_EXPORT QZORTransparencySlider : public QWidget
{
    Q_OBJECT

public:
    // With fill labels, "(No Fill)" and "(Fill)" stand below the two ends.
    QZORTransparencySlider(bool showFillLabels, QWidget *parent = nullptr);

    int value() const;
    void setValue(int alpha);

Q_SIGNALS:
    void valueChanged(int value);

private:
    QSlider *slider_ = nullptr;
};

// The platform colour chooser inside a dialog of the library's own, with Apply (reports the
// colour without closing) and, on request, a transparency slider that sets the alpha.
// GUI thread only.
class QZOREXT_EXPORT QZORColorDialog : public QZORDialog
{
    Q_OBJECT

public:
    explicit QZORColorDialog(QWidget *parent = nullptr);
    ~QZORColorDialog() override;

    // With the slider shown, its value is the alpha.
    QColor currentColor() const;
    void setCurrentColor(const QColor &color);
    // ShowAlphaChannel shows the slider (never the chooser's own alpha field); NoButtons is
    // ignored; other options go to the chooser.
    void setOption(QColorDialog::ColorDialogOption option, bool on = true);
    void hideApplyButton();

    static QColor getColor(const QColor &initial, QWidget *parent, const QString &title,
                           QColorDialog::ColorDialogOptions options = QColorDialog::ColorDialogOptions());

Q_SIGNALS:
    void applyPressed(const QColor &color);

private Q_SLOTS:
    void onColorChanged();
    void onApplyPressed();

private:
    QZORTransparencySlider *slider_ = nullptr;
    QColorDialog *chooser_ = nullptr;
    QDialogButtonBox *buttons_ = nullptr;
    bool alpha_ = false;
    // The custom colours still at Qt's white, shown in the palette's base colour while a dark
    // dialog is open; white again, before Qt stores them, unless the user set them meanwhile.
    QList<int> shadedCustomColors_;
    QColor shade_;
};
