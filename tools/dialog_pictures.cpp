// Writes the pictures of the condition dialog that README.md shows into the folder given as the
// only argument (docs/images in the source tree): dialog-single.png and dialog-multi.png in
// Chinese, dialog-single-en.png and dialog-multi-en.png with the English translation installed.
// It renders offscreen, so it needs no display; Chinese needs a CJK font (fonts-noto-cjk).
#include "gleaner/component/Gleaner.h"
#include "gleaner/component/glSearch_p.h"
#include "gleaner/component/glTranslation.h"
#include "gleaner/platform/application/formatsettings.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>

using namespace Gleaner;

namespace {

struct TSampleField {
    const char *Name;
    const char *Label;
    const char *EnglishLabel;
    TFieldType Type;
};

const TSampleField SampleFields[] = {
    {"CompanyName", "公司名称", "Company name", ftWideString},
    {"EmployeeCount", "员工人数", "Employees", ftInteger},
    {"RegisteredCapital", "注册资本", "Capital", ftFloat},
    {"FoundedOn", "成立日期", "Founded on", ftDateTime},
    {"City", "所在城市", "City", ftWideString},
};

// One condition of the multi picture, built by the same logic the dialog's add buttons use.
struct TSampleCondition {
    int Field;
    int Operator; // row of the operator table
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
    Input.OperatorText = Dialog.Conditions()[static_cast<std::size_t>(Condition.Operator)].Caption;
    Input.CompareText = QString::fromUtf8(Condition.Value);
    Input.Range1Text = QString::fromUtf8(Condition.From);
    Input.Range2Text = QString::fromUtf8(Condition.To);
    Input.DateQuote = Dialog.DateQuote();
    Input.Settings = FormatSettings();
    Input.CurrentYear = CurrentYear();
    AddCondition(Dialog.Conditions(), Input, Condition.AndJoin, Dialog.Items());
}

bool Save(TfSearchDlg &Dialog, const QString &Path)
{
    Dialog.show();
    QApplication::processEvents();
    const bool Saved = Dialog.grab().save(Path, "PNG");
    std::fprintf(stderr, "%s %s\n", Saved ? "wrote" : "could not write", qPrintable(Path));
    return Saved;
}

// The two pictures of one language: single mode with a value typed, and multi mode with three
// conditions collected. Suffix goes into the file names; English chooses the fields' labels.
bool SavePictures(const QDir &Folder, const QString &Suffix, bool English, const QString &Value)
{
    TDataFields Fields(nullptr);
    for (const TSampleField &Sample : SampleFields) {
        TDataField *Field = Fields.Add();
        Field->SetFieldName(QString::fromUtf8(Sample.Name));
        Field->SetDisplayLabel(QString::fromUtf8(English ? Sample.EnglishLabel : Sample.Label));
        Field->SetDataType(Sample.Type);
    }
    // The default caption, without an owner window: in the language installed.
    const QString Caption = TGleaner().Caption();

    TfSearchDlg Single;
    Single.setWindowTitle(Caption);
    Single.SetDataFields(&Fields);
    Single.SetDateQuote(QStringLiteral("'"));
    Single.SetState({.ItemIndex = 0, .ConditionIndex = 0, .CompareText = Value});
    Single.SetSaveCondition(true);

    TfSearchDlg Multi;
    Multi.setWindowTitle(Caption);
    Multi.SetDataFields(&Fields);
    Multi.SetDateQuote(QStringLiteral("'"));
    Multi.SetState({.ItemIndex = 3,
                    .ConditionIndex = RangeConditionIndex,
                    .Range1Text = QStringLiteral("2005-1-1"),
                    .Range2Text = QStringLiteral("2010-12-31"),
                    .MultiCondition = true});
    Multi.SetSaveCondition(true);
    const QByteArray Typed = Value.toUtf8();
    for (const TSampleCondition &Condition : {
             TSampleCondition{0, 0, Typed.constData(), "", "", false},
             TSampleCondition{1, 5, "100", "", "", true},
             TSampleCondition{3, RangeConditionIndex, "", "2005-1-1", "2010-12-31", false},
         })
        Collect(Multi, Fields, Condition);

    return Save(Single, Folder.filePath(QStringLiteral("dialog-single%1.png").arg(Suffix)))
           && Save(Multi, Folder.filePath(QStringLiteral("dialog-multi%1.png").arg(Suffix)));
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

    if (!SavePictures(Folder, QString(), false, QStringLiteral("科技")))
        return 1;
    InstallGleanerTranslator(QLocale(QLocale::English, QLocale::UnitedStates));
    return SavePictures(Folder, QStringLiteral("-en"), true, QStringLiteral("Tech")) ? 0 : 1;
}
