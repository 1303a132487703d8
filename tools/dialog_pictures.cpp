// Writes the pictures of the condition dialog that README.md shows, dialog-single.png and
// dialog-multi.png, into the folder given as the only argument (docs/images in the source tree).
// It renders offscreen, so it needs no display; Chinese needs a CJK font (fonts-noto-cjk).
#include "gleaner/component/glSearch.h"
#include "gleaner/platform/application/formatsettings.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

namespace {

struct TSampleField {
    const char *Name;
    const char *Label;
    TFieldType Type;
};

const TSampleField SampleFields[] = {
    {"CompanyName", "公司名称", ftWideString},
    {"EmployeeCount", "员工人数", ftInteger},
    {"RegisteredCapital", "注册资本", ftFloat},
    {"FoundedOn", "成立日期", ftDateTime},
    {"City", "所在城市", ftWideString},
};

// One condition of the multi picture, built by the same logic the dialog's add buttons use.
struct TSampleCondition {
    int Field;
    const char *Operator;
    const char *Value;
    const char *From;
    const char *To;
    bool AndJoin;
};

void Collect(TfSearchDlg &Dialog, const TDataFields &Fields, const TSampleCondition &Condition)
{
    TConditionInput Input;
    Input.Field = Fields.Items(Condition.Field);
    Input.FieldText = Input.Field->DisplayLabel();
    Input.OperatorText = QString::fromUtf8(Condition.Operator);
    Input.CompareText = QString::fromUtf8(Condition.Value);
    Input.Range1Text = QString::fromUtf8(Condition.From);
    Input.Range2Text = QString::fromUtf8(Condition.To);
    Input.DateQuote = Dialog.FDateQuote;
    Input.Settings = FormatSettings();
    Input.CurrentYear = CurrentYear();
    AddCondition(Dialog.FConditions, Input, Condition.AndJoin, Dialog.FItems);
}

bool Save(TfSearchDlg &Dialog, const QString &Path)
{
    Dialog.show();
    QApplication::processEvents();
    const bool Saved = Dialog.grab().save(Path, "PNG");
    std::fprintf(stderr, "%s %s\n", Saved ? "wrote" : "could not write", qPrintable(Path));
    return Saved;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir Folder(QString::fromLocal8Bit(argv[1]));
    SetFormatSettings({QStringLiteral("yyyy-M-d"), u'-', u':', u'.', QStringLiteral("AM"), QStringLiteral("PM")});

    TDataFields Fields(nullptr);
    for (const TSampleField &Sample : SampleFields) {
        TDataField *Field = Fields.Add();
        Field->SetFieldName(QString::fromUtf8(Sample.Name));
        Field->SetDisplayLabel(QString::fromUtf8(Sample.Label));
        Field->SetDataType(Sample.Type);
    }

    TfSearchDlg Single;
    Single.setWindowTitle(QStringLiteral("快速查询---Brannock"));
    Single.FDataFields = &Fields;
    Single.FDateQuote = QStringLiteral("'");
    Single.FItemIndex = 0;
    Single.FConditionIndex = 0;
    Single.FCompareText = QStringLiteral("科技");
    Single.FSaveCondition = true;

    TfSearchDlg Multi;
    Multi.setWindowTitle(QStringLiteral("快速查询---Brannock"));
    Multi.FDataFields = &Fields;
    Multi.FDateQuote = QStringLiteral("'");
    Multi.FItemIndex = 3;
    Multi.FConditionIndex = RangeConditionIndex;
    Multi.FRange1Text = QStringLiteral("2005-1-1");
    Multi.FRange2Text = QStringLiteral("2010-12-31");
    Multi.FMultiCondition = true;
    Multi.FSaveCondition = true;
    for (const TSampleCondition &Condition : {
             TSampleCondition{0, "包含", "科技", "", "", false},
             TSampleCondition{1, "大于", "100", "", "", true},
             TSampleCondition{3, "范围", "", "2005-1-1", "2010-12-31", false},
         })
        Collect(Multi, Fields, Condition);

    const bool Saved = Save(Single, Folder.filePath(QStringLiteral("dialog-single.png")))
                       && Save(Multi, Folder.filePath(QStringLiteral("dialog-multi.png")));
    return Saved ? 0 : 1;
}
