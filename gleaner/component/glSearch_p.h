// The condition dialog: the modal window in which the user picks a field, an operator and a
// value (or a range), and in multi mode collects several conditions joined by "and" or "or".
// The search component creates one for every run, sets its inputs, runs it modally, reads the
// results back and destroys it. The rules of condition building live in glCondition; this class
// reads its controls, hands their values over and shows the results.
#pragma once

#include "gleaner/component/glClass.h"
#include "gleaner/component/glCondition_p.h"
#include "gleaner/component/glSearchState.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace Gleaner {

/// The condition dialog, objectName "fSearchDlg". Its controls carry the names the code uses as
/// objectNames (cbCompItem, cbCondition, dtCompare, dtRange1, dtRange2, bbOk, bbCancel,
/// SpeedButton1 to 3, cbMultiCondition, ListView1), so tests and scripted hosts find them with
/// findChild.
class TfSearchDlg : public QDialog {
    Q_OBJECT
public:
    /// Client width, and client height in multi mode: the whole designed client area.
    static constexpr int ClientWidth = 664;
    static constexpr int FullClientHeight = 187;
    /// Client height in single mode: the top band ends at 63; the outer heights 100 and 214 of a
    /// frame that takes 27 pixels (214 - 187) leave 73, a 10-pixel margin below the buttons.
    static constexpr int CompactClientHeight = 73;

    /// A fresh dialog (FormCreate has run). Shown, it centres itself over Parent's window, or
    /// without a parent over the window that is active then, or else on its screen.
    explicit TfSearchDlg(QWidget *Parent = nullptr);

    // ---- Inputs and results, set and read by the search component ---------------------------

    /// The searchable fields; borrowed, never changed or released. Must be set before showing.
    TDataFields *DataFields() const { return FDataFields; }
    void SetDataFields(TDataFields *Value) { FDataFields = Value; }
    /// Delimiter of date and time values, "'" or "#"; the dialog never changes it.
    QString DateQuote() const { return FDateQuote; }
    void SetDateQuote(const QString &Value) { FDateQuote = Value; }
    /// The dialect literals and names are written in; SQLServer until the component sets it.
    TDatabaseType DatabaseType() const { return FDatabaseType; }
    void SetDatabaseType(TDatabaseType Value) { FDatabaseType = Value; }
    /// The state put into the controls on show (when SaveCondition) and recorded from them on
    /// close (only when SaveCondition); no field and no operator row until it is set.
    const TSearchState &State() const { return FState; }
    void SetState(const TSearchState &Value) { FState = Value; }
    /// The state is restored and recorded; false by default. The dialog never changes it.
    bool SaveCondition() const { return FSaveCondition; }
    void SetSaveCondition(bool Value) { FSaveCondition = Value; }
    /// The conditions of this run; owned. The component puts copies of its saved conditions in
    /// before the run and takes copies out after it.
    TQueryItemList &Items() { return FItems; }
    const TQueryItemList &Items() const { return FItems; }
    /// The operator table; captions written at creation, Enabled by FillConditionBox.
    const TConditionTable &Conditions() const { return FConditions; }
    /// True from creation; false once the run was cancelled (cancel button, Esc).
    bool Accepted() const { return FAccepted; }
    /// The joined condition text of a confirmed run; empty until OK succeeds.
    QString ResultText() const { return FResultText; }
    /// ResultText in the bound form, set with it.
    const TBoundCondition &ResultBound() const { return FResultBound; }

    // ---- Operations ------------------------------------------------------------------------

    /// Writes the captions and SQL operators of FConditions.
    void InitConditionTable();
    /// Refills the operator box for the selected field: empty for no field or a field that
    /// cannot be searched; otherwise the operators of its kind, the first selected, and
    /// cbConditionCloseUp run. EListError when the field box and FDataFields disagree.
    void FillConditionBox();
    /// The operator-table row of the operator box's text, -1 for none.
    int SelectedConditionIndex() const;
    /// Wildcards and SQL operator of the selected operator; all empty for none.
    TOperatorParts GetOperatorParts() const;
    /// True when the selected operator is the range ("范围").
    bool IsRangeSelected() const;
    /// The value tests of glCondition.h.
    static bool IsIntegerText(const QString &Text);
    static bool IsFloatText(const QString &Text);
    /// Under the regional settings and the current year in force.
    static bool IsDateTimeText(const QString &Text);
    /// Builds one condition from the controls and appends it to FItems, joined by "and" when
    /// AndJoin, else by "or". An invalid value is reported in a message box owned by the dialog.
    /// True when a condition was appended. EListError when no field is selected.
    bool AddCondition(bool AndJoin);

    /// Shows dtCompare (Single) or the two range edits (not Single).
    void ShowValueEdits(bool Single);
    /// Sets the client height: only the top band (Compact) or the whole client area. The list
    /// and its buttons below the band are hidden when cut off, so that neither the focus nor
    /// their keys reach them there.
    void SetCompact(bool Compact);
    /// Rebuilds the rows of ListView1 from FItems and selects the last row.
    void RefreshConditionList();
    /// Puts the saved state into the controls (FSaveCondition), or the starting choices.
    void RestoreState();
    /// Records the controls' state, only when FSaveCondition.
    void SaveState();

    // ---- Event handlers; called in code where one control brings others up to date ---------

    void FormCreate();
    void FormShow();
    void FormClose();
    void cbCompItemChange();
    void cbConditionCloseUp();
    void cbMultiConditionClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void bbOkClick();
    void bbCancelClick();

    /// Every way of cancelling (cancel button, Esc, the window system) runs bbCancelClick first.
    void reject() override;
    /// Every close runs FormClose once, before the window goes.
    void done(int Result) override;

protected:
    /// The modal run begins: FormShow, then the window is centred with the height it has now
    /// over its owner window, for which the window system is told it stands.
    void showEvent(QShowEvent *Event) override;
    /// The owner window takes no input while the dialog runs: activating it brings back the
    /// dialog when the window system has minimised the dialog without it.
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void SetUpAppearance();
    void ConnectHandlers();
    void CentreOverOwner();
    QLineEdit *ValueEdit(TConditionValue Value) const;

    TConditionTable FConditions;
    QString FResultText;
    TBoundCondition FResultBound;
    TDataFields *FDataFields = nullptr;
    bool FAccepted = false;
    QString FDateQuote;
    TDatabaseType FDatabaseType = SQLServer;
    TSearchState FState{.ItemIndex = -1, .ConditionIndex = -1};
    bool FSaveCondition = false;
    TQueryItemList FItems;
    // The window the dialog was opened over: its parent's, or the one active when it was shown.
    QPointer<QWidget> FOwner;

    // The controls the code works with, in the order the form declares them (the three labels
    // only carry texts).
    QComboBox *cbCompItem = nullptr;
    QComboBox *cbCondition = nullptr;
    QLineEdit *dtCompare = nullptr;
    QLineEdit *dtRange1 = nullptr;
    QLineEdit *dtRange2 = nullptr;
    QPushButton *bbOk = nullptr;
    QPushButton *bbCancel = nullptr;
    QToolButton *SpeedButton1 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QToolButton *SpeedButton3 = nullptr;
    QCheckBox *cbMultiCondition = nullptr;
    QTreeWidget *ListView1 = nullptr;
};

} // namespace Gleaner
