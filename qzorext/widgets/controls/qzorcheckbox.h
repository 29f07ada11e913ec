#pragma once

#include "qzorext_export.h"

#include <QCheckBox>

// The library's check box: object name "qcb" + name, and a tool tip of its own for the
// disabled state (an empty one shows no tip while disabled). The enabled tip is the last one
// set, through this class or through QWidget::setToolTip.
class QZOREXT_EXPORT QZORCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    QZORCheckBox(const QString &name, const QString &text, QWidget *parent = nullptr);
    explicit QZORCheckBox(const QString &name, QWidget *parent = nullptr);

    // Hides QWidget::setToolTip: the tip shown while enabled.
    void setToolTip(const QString &tip);
    void setDisabledToolTip(const QString &tip);

protected:
    bool event(QEvent *event) override;

private:
    QString toolTip_;
    QString disabledToolTip_;
    // Set while a hover puts the stored tip in place, so that this is not taken as a new tip.
    bool showingTip_ = false;
};
