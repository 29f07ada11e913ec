#pragma once

#include "qzorext_export.h"
#include "widgets/dialogs/qzordialog.h"

#include <QList>

class IZORGeometryTools;
class QDialogButtonBox;
class QStackedWidget;
class QTabWidget;
class QZORCheckBox;
class QZORGeoPage;
class QZORXMLGeoPage;
class QMinimalListWidget;

// The "Geometry Creator": a modal dialog in which the user makes one engine geometry of
// seventeen kinds, on a parameter page per kind or as raw XML, in 2D or 3D. The host may
// preload it with setXML and reads the result with getXML after acceptance. The dialog owns
// no geometry: every conversion goes through the session's geometry tools. GUI thread only.
class QZOREXT_EXPORT QZORGeometryDialog : public QZORDialog
{
    Q_OBJECT

public:
    explicit QZORGeometryDialog(QWidget *parent = nullptr);

    // The XML of the current geometry; empty when there is none. From the XML tab the text
    // ends in the custom-geometry marker.
    QString getXML() const;
    // Selects the first kind whose page takes the geometry and fills it ("Null" for empty or
    // unreadable text; "Custom", on the XML tab, for marked text or a kind no page takes).
    void setXML(const QString &xml);
    // The title of the current kind; empty while none is current.
    QString getCurrentPage() const;

public Q_SLOTS:
    // Hides QWidget's: the title is "Geometry Creator (<title>)".
    void setWindowTitle(const QString &title);

protected:
    // Appends a kind; a null page makes a row served by the XML tab. The dialog takes the page.
    void addPage(const QString &title, QZORGeoPage *page, bool always3d);

private Q_SLOTS:
    void validateAndAccept();
    void onPageSwitch(int row);
    void onTabSwitch(int index);
    void onXMLChanged();

private:
    void updateXMLTab();
    // Fills the page from the XML: the geometry itself, or what of it the page can take (the
    // outline of an area with holes). True when the page took something.
    bool fillPage(QZORGeoPage *page, const QString &xml);

    QStackedWidget *stack_;
    QMinimalListWidget *typeList_;
    QZORCheckBox *threeD_;
    QList<QZORGeoPage *> pages_;
    QTabWidget *tabs_;
    QZORXMLGeoPage *xmlPage_;
    QDialogButtonBox *buttons_;
    QList<int> placeholderRows_;
    QList<int> always3dRows_;
    IZORGeometryTools *tools_ = nullptr;
    int shownRow_ = -1;
    bool loading_ = false; // setXML picks the row itself: nothing is carried over
    // The XML a page was filled from when the kind changed, and what the page made of it: while
    // the page is left as it was, returning to the XML kind gives back the whole geometry.
    QString carriedXml_;
    QString carriedPageXml_;
};
