#pragma once

#include "qzorext_export.h"
#include "widgets/actions/qzorabstracttriggeredaction.h"

#include <QDialog>
#include <QGroupBox>
#include <QMap>
#include <QPointer>
#include <QRectF>

class QLayout;

// A group box that folds to its header through the arrow in front of its title; the dialog
// that holds it shrinks or grows by what the box lost or gained.
class QZOREXT_EXPORT QZORDisclosureGroupBox : public QGroupBox
{
    Q_OBJECT
    Q_PROPERTY(bool isOpen READ isOpen)
    Q_PROPERTY(bool isCollapsible READ isCollapsible)
    Q_PROPERTY(bool textEnabled READ textEnabled)
    Q_PROPERTY(bool isValid READ isValid)
    Q_PROPERTY(QRectF textRect READ textRect)

public:
    explicit QZORDisclosureGroupBox(QWidget *parent);
    QZORDisclosureGroupBox(const QString &title, QWidget *parent);
    QZORDisclosureGroupBox(const QString &name, const QString &title, QWidget *parent);

    void setIsOpen(bool open);
    bool isOpen() const { return open_; }
    // A box that is not collapsible shows no arrow and opens first if folded.
    void setCollapsible(bool collapsible);
    bool isCollapsible() const { return collapsible_; }
    // Greys the title without disabling the children.
    void setTextEnabled(bool enabled);
    bool textEnabled() const { return textEnabled_; }
    // False shows the warning icon beside the arrow (the host decides what is invalid).
    bool isValid() const { return valid_; }

    // The dialog that shrinks or grows with the box (not owned; forgotten if it goes first).
    void setDialogToResize(QDialog *dialog) { dialog_ = dialog; }
    // Folding and unfolding also update the geometry of the widgets between box and dialog.
    void updateParentOnOpen() { updateParents_ = true; }
    // What the last fold or unfold changed the height by (positive: the box lost height).
    int heightDifference() const { return heightDifference_; }
    void clearHeightDifference() { heightDifference_ = 0; }
    // A folded box remembers which children were visible; this changes what `widget` returns to
    // when the box opens (nothing for a widget the box did not capture).
    void updateCapturedVisibility(QWidget *widget, bool visible);
    QRectF textRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int width) const override;

public Q_SLOTS:
    void setValid(bool valid);

Q_SIGNALS:
    void disclosureToggled(bool open);

protected Q_SLOTS:
    void onClicked(bool checked);
    void onResizeTimer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void setUp();
    void showChildren(bool open);
    void walkLayout(QLayout *layout, bool open);
    void updateGeometries();
    void applySizePolicy();
    QRect arrowRect() const;
    QRect iconRect() const;

    bool open_ = true;
    bool collapsible_ = true;
    bool firstShowPending_ = true;
    bool tabOrderPending_ = true;
    bool valid_ = true;
    // Guarded: the resize runs a turn of the event loop later, when the dialog may be gone.
    QPointer<QDialog> dialog_;
    bool updateParents_ = false;
    bool textEnabled_ = true;
    int heightDifference_ = 0;
    QMap<QWidget *, bool> capturedVisibility_;
};

// Unfolds its box; a widget shortcut, so the keys act only while the box has focus.
class QZOREXT_EXPORT QZORDisclosureGroupOpenAct : public QZORAbstractTriggeredAction
{
    Q_OBJECT
public:
    explicit QZORDisclosureGroupOpenAct(QZORDisclosureGroupBox *box);

protected Q_SLOTS:
    void onTriggered() override;

private:
    QZORDisclosureGroupBox *box_;
};

// Folds its box.
class QZOREXT_EXPORT QZORDisclosureGroupCloseAct : public QZORAbstractTriggeredAction
{
    Q_OBJECT
public:
    explicit QZORDisclosureGroupCloseAct(QZORDisclosureGroupBox *box);

protected Q_SLOTS:
    void onTriggered() override;

private:
    QZORDisclosureGroupBox *box_;
};
