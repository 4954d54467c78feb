#pragma once

#include "Paper.h"
#include "PaperInstall.h"
#include "PaperListModel.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace varn {

// 問題を選ぶ: the papers the student can sit, with their attempts and best totals, to choose
// one from, or to add one from a file. Everything slow (reading the papers, checking and copying
// one) runs off the GUI thread; the dialog stays answerable meanwhile.
class PaperChooser : public QDialog {
    Q_OBJECT
public:
    // Reads the papers and what the history says of them. Called off the GUI thread, and it may
    // still run after the dialog is gone: it must hold what it reads by value.
    using Loader = std::function<std::vector<PaperChoice>()>;

    // currentId: the paper being sat, selected when the list arrives.
    PaperChooser(Loader load, const QString &currentId, QWidget *parent = nullptr);

    // The paper chosen, once the dialog is accepted; none when it was cancelled.
    std::optional<PaperEntry> chosen() const { return m_chosen; }

    // Reads the list again; the row of the paper with selectId is then selected (the one
    // selected now when it is empty).
    void reload(const QString &selectId = {});
    bool isLoading() const { return m_waitingForList; }

    // 「ファイルから追加…」: asks for a .varnpaper file or a folder's paper.json.
    void addFromFile();
    // Checks the paper at source (a folder or a .varnpaper file) and copies it into the user's
    // papers folder, asking before it replaces one of the same id there, or takes the place of a
    // system paper of its id in the list.
    void addPaper(const QString &source);
    bool isAdding() const { return m_adding; }

    PaperListModel &model() { return m_model; }

    // Under the list: the user's papers listed in place of system papers of their ids.
    QLabel *lblHidden = nullptr;
    QLabel *lblStatus = nullptr;
    QTableView *tblPapers = nullptr;
    QPushButton *cmdChoose = nullptr;
    QPushButton *cmdCancel = nullptr;
    QPushButton *cmdAdd = nullptr;

    // Closes with the selected paper chosen, or none. While a paper is being added neither closes
    // the dialog, so that what became of the addition is told in it.
    void accept() override;
    void reject() override;

Q_SIGNALS:
    // The list arrived and is shown.
    void loaded();
    // An addition ended: the paper added lies at path; empty when nothing was added (what
    // stopped it is told in a message box).
    void addFinished(const QString &path);

private:
    struct Checked {
        QString source;
        std::shared_ptr<const Paper> paper; // none when it has faults
        PaperFaults faults;
        PaperInstall install; // with replace false
    };

    void showPapers();
    void updateCommands();
    void setStatus(const QString &text);
    void checked(const Checked &result);
    void askBeforeAdding(const Checked &result, const QString &question,
                         const QString &informative);
    void install(const QString &source, const std::shared_ptr<const Paper> &paper);
    void installed(const PaperInstall &outcome, const Paper &paper);
    void finishAdding(const QString &path);
    QMessageBox *tell(QMessageBox::Icon icon, const QString &text, const QString &informative,
                      QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    Loader m_load;
    QString m_currentId;
    QString m_selectAfterLoad;
    PaperListModel m_model;
    std::optional<PaperEntry> m_chosen;
    QFutureWatcher<std::vector<PaperChoice>> m_loading;
    QFutureWatcher<Checked> m_checking;
    QFutureWatcher<PaperInstall> m_installing;
    std::shared_ptr<const Paper> m_installingPaper;
    QString m_statusAfterLoad;
    bool m_adding = false;
    bool m_waitingForList = false; // until the list read last is shown
};

} // namespace varn
