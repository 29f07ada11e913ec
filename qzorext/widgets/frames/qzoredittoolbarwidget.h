#pragma once

#include "qzorext_export.h"

#include <QStringList>
#include <QWidget>

class IEditToolBarDelegate;
class QListWidget;
class QListWidgetItem;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QZORComboBox;

// The panel in which the user arranges a tool bar: a preview strip of its buttons to reorder, a
// tree of the available actions by category (each action placed at most once, separators any
// number of times), and the choice between bare icons and icons with text. It reads from and
// writes back to a delegate (normally a QZORToolBarManager, not owned); the host persists the
// layout. GUI thread only.
class QZOREXT_EXPORT QZOREditToolBarWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList toolBarLayout READ toolBarLayout WRITE setToolBarLayout)
public:
    explicit QZOREditToolBarWidget(QWidget *parent = nullptr);

    // Builds the tree and the preview from the delegate; null clears both.
    void setDelegate(IEditToolBarDelegate *delegate);
    QStringList toolBarLayout() const;
    Qt::ToolButtonStyle toolButtonStyle() const;
    void setToolButtonStyle(Qt::ToolButtonStyle style);

public Q_SLOTS:
    // Shows the layout and writes it to the delegate.
    void setToolBarLayout(const QStringList &layout);
    void apply();

Q_SIGNALS:
    void modified();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void setVisible(bool visible) override;

private Q_SLOTS:
    void onItemDoubleClicked(QTreeWidgetItem *item, int column);
    void onRemoveClicked();
    void onMoveUpClicked();
    void onMoveDownClicked();
    void onToolBarLayoutModified();
    void onToolButtonStyleIndexChanged(int index);

private:
    void rebuildTree();
    void fillPreview(const QStringList &layout);
    QListWidgetItem *previewItem(const QString &identifier) const;
    void moveCurrent(int by);

    QTreeWidget *tree_ = nullptr;
    QTreeWidgetItem *root_ = nullptr;
    QListWidget *preview_ = nullptr;
    QToolButton *remove_ = nullptr;
    QToolButton *moveUp_ = nullptr;
    QToolButton *moveDown_ = nullptr;
    IEditToolBarDelegate *delegate_ = nullptr;
    QZORComboBox *appearance_ = nullptr;
};
