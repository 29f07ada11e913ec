#pragma once

#include "geometry/creator/qzorgeopage.h"

class QZORTextEdit;

// The pages of the simple geometry kinds of the geometry creator, and the page of its raw
// XML tab. GUI thread only.

class QZORPointGeoPage : public QZORGeoPage
{
    Q_OBJECT

public:
    explicit QZORPointGeoPage(QWidget *parent = nullptr);
    QString getXML() const override;
    bool setGeometry(const IZORGeometry *geometry) override;
};

class QZORTextGeoPage : public QZORGeoPage
{
    Q_OBJECT

public:
    explicit QZORTextGeoPage(QWidget *parent = nullptr);
    QString getXML() const override;
    bool setGeometry(const IZORGeometry *geometry) override;
};

// In 2D the box is a closed axis-aligned rectangle polygon, counter-clockwise from its minimum
// corner; only such a polygon is taken back.
class QZORBoxGeoPage : public QZORGeoPage
{
    Q_OBJECT

public:
    explicit QZORBoxGeoPage(QWidget *parent = nullptr);
    QString getXML() const override;
    bool setGeometry(const IZORGeometry *geometry) override;
};

class QZORRectangleFaceGeoPage : public QZORGeoPage
{
    Q_OBJECT

public:
    explicit QZORRectangleFaceGeoPage(QWidget *parent = nullptr);
    QString getXML() const override;
    bool setGeometry(const IZORGeometry *geometry) override;
};

// Any geometry as its XML text; getXML marks what it returns as custom geometry.
class QZORXMLGeoPage : public QZORGeoPage
{
    Q_OBJECT

public:
    static const QString kCustomMarker;

    explicit QZORXMLGeoPage(QWidget *parent = nullptr);
    QString getXML() const override;
    bool setGeometry(const IZORGeometry *geometry) override;
    QZORTextEdit *textEdit() const { return edit_; }

private:
    QZORTextEdit *edit_;
};
