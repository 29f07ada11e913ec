#pragma once

#include "qzorext_export.h"

#include <QLabel>

// The library's label: object name "lbl" + name, click signals, and one common right edge for
// the label columns of a whole form (alignLabels). A label never keeps keyboard focus that
// reached it by Tab: it passes it on at once.
class QZOREXT_EXPORT QZORLabel : public QLabel
{
    Q_OBJECT

public:
    // Dynamic properties alignLabels reads: on a widget, "affectsAlign" true makes its margins
    // count like a group box's; on a label, "excludeAlign" true keeps its width.
    static const char *const kAffectsAlignmentPropName;
    static const char *const kExcludeAlignmentPropName;

    QZORLabel(const QString &name, const QString &text, QWidget *parent = nullptr);
    explicit QZORLabel(const QString &name, QWidget *parent = nullptr);

    void scaleFont(double factor);

    // Gives the label column of every two-column grid and non-wrapping form under root one
    // common right edge, nested group boxes' margins included. useSizeHint measures labels by
    // their size hints (their minimum widths reset first), else by their current widths.
    static void alignLabels(QWidget *root, bool useSizeHint);

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
};
