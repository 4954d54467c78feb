#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>

namespace varn {

// A tab control with rows of a fixed number of equal-width tabs, one page widget per tab.
// Controls on a page are placed relative to the whole control, tab rows included.
class TabbedDialog : public QWidget {
    Q_OBJECT
public:
    TabbedDialog(const QStringList &captions, int tabsPerRow, QWidget *parent = nullptr);
    ~TabbedDialog() override;

    int count() const { return static_cast<int>(m_pages.size()); }
    int rowCount() const;
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    QWidget *page(int index) const { return m_pages.value(index); }
    QString tabCaption(int index) const { return m_captions.value(index); }
    QRect tabRect(int index) const;
    int tabAreaHeight() const;

    // Places a control on a page at a rectangle given in twips from the control's top-left.
    void place(int pageIndex, QWidget *control, const QRect &twipsGeometry);

    QSize sizeHint() const override;

signals:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int tabAt(const QPoint &pos) const;
    void layoutPages();

    QStringList m_captions;
    QVector<QWidget *> m_pages;
    int m_tabsPerRow;
    int m_current = 0;
};

} // namespace varn
