#pragma once

#include <QPointer>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

namespace varn {

// A tab control with rows of a fixed number of equal-width tabs, one page widget per tab.
// Controls on a page are placed relative to the whole control, tab rows included.
class TabbedDialog : public QWidget {
    Q_OBJECT
public:
    // The height of a row of tabs: 520 hundredths of a millimetre.
    static constexpr int tabHeightTwips = 295;

    TabbedDialog(const QStringList &captions, int tabsPerRow, QWidget *parent = nullptr);
    ~TabbedDialog() override;

    int count() const { return static_cast<int>(m_pages.size()); }
    int rowCount() const;
    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);

    QWidget *page(int index) const { return m_pages.value(index); }
    QString tabCaption(int index) const { return m_captions.value(index); }
    // What assistive technology tells with a tab besides its caption: the description set, then
    // each note shown, in the order they were first shown; empty unless set.
    QString tabDescription(int index) const;
    void setTabDescription(int index, const QString &description);
    // Shows or withdraws a note told with the tab, beside its description.
    void setTabNote(int index, const QString &note, bool shown);
    // The tab carries the description while the indicator, a control on its page, is not hidden:
    // what the indicator shows by sight is then also told without it.
    void describeTabByIndicator(int index, QWidget *indicator, const QString &description);
    // A small mark drawn in the tab's corner, the caption unchanged; what it means is told by a
    // note.
    void setTabFlagged(int index, bool flagged);
    bool isTabFlagged(int index) const { return m_flagged.value(index); }
    // The caption drawn greyed, as a disabled control's, for a tab whose page cannot be answered;
    // the tab is still chosen and its page shown.
    void setTabDimmed(int index, bool dimmed);
    bool isTabDimmed(int index) const { return m_dimmed.value(index); }
    QRect tabRect(int index) const;
    int tabAreaHeight() const;

    // Called with a page's index just before the page is shown, so that the page's controls can
    // be made when first needed; it must do nothing for a page it has made already.
    // While a screen reader listens, the pages are also made one by one soon after, a few a second.
    void setPageBuilder(std::function<void(int index)> build);

    // Places a control on a page at a rectangle given in twips from the control's top-left.
    void place(int pageIndex, QWidget *control, const QRect &twipsGeometry);
    // Places a control over a page's area, shown while the page is, without making it one of the
    // page's own children (whose set stays as the page was designed); assistive technology finds
    // a check box placed so on the page all the same.
    void placeWithPage(int pageIndex, QWidget *control, const QRect &twipsGeometry);
    // The controls placed with a page, in the order they were placed.
    QList<QWidget *> pageCompanions(int pageIndex) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void currentChanged(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int tabAt(const QPoint &pos) const;
    void tellDescriptionChanged(int index);
    void tellFocusedTab();
    void layoutPages();

    QStringList m_captions;
    QStringList m_descriptions;
    QVector<QStringList> m_notes;
    QVector<bool> m_flagged;
    QVector<bool> m_dimmed;
    // by page: the controls placed with it
    QVector<QList<QPointer<QWidget>>> m_companions;
    std::function<void(int)> m_buildPage;
    QVector<QWidget *> m_pages;
    int m_tabsPerRow;
    int m_current = 0;
};

} // namespace varn
