#include "platform/exception.h"
#include "platform/formfile.h"
#include "support/formprobes.h"
#include "support/qtprinters.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class form_file : public ::testing::Test {
protected:
    void SetUp() override { ProbeLog().clear(); }
};

TDataField *AddDefinition(TDataFields &Fields, const QString &Table, const QString &Name,
                          const QString &Label, TFieldType Type, bool AutoCheck)
{
    TDataField *Field = Fields.Add();
    Field->SetTableName(Table);
    Field->SetFieldName(Name);
    Field->SetDisplayLabel(Label);
    Field->SetDataType(Type);
    Field->SetAutoCheckType(AutoCheck);
    return Field;
}

// The shape of the demo's window file: a dataset with persistent fields and a search component
// that refers to it.
const char DemoShapedText[] = R"({
  "class": "TProbeForm",
  "components": [
    {
      "class": "TProbeDataSet",
      "Name": "ADODataSet1",
      "components": [
        {
          "class": "TStringField",
          "Name": "ADODataSet1CompanyID",
          "FieldName": "CompanyID",
          "DisplayLabel": "公司编号",
          "DisplayWidth": 19
        },
        {
          "class": "TIntegerField",
          "Name": "ADODataSet1EmployeeCount",
          "FieldName": "EmployeeCount"
        }
      ]
    },
    {
      "class": "TProbe",
      "Name": "Gleaner1",
      "Caption": "快速查询---Brannock",
      "DataSet": "ADODataSet1",
      "DatabaseType": "Access",
      "DataFields": [
        {
          "TableName": "CompanyInfo",
          "FieldName": "CompanyID",
          "DisplayLabel": "公司ID",
          "DataType": "ftWideString",
          "AutoCheckType": false
        },
        {
          "TableName": "CompanyInfo",
          "FieldName": "CompanyName",
          "DisplayLabel": "公司名称",
          "DataType": "ftString",
          "AutoCheckType": false
        }
      ]
    }
  ]
}
)";

TEST_F(form_file, writes_class_name_stored_properties_in_order_and_owned_components)
{
    TProbeForm Form;
    auto *DataSet = new TProbeDataSet(&Form);
    DataSet->SetName(QStringLiteral("ADODataSet1"));
    auto *Id = new TStringField(DataSet);
    Id->SetName(QStringLiteral("ADODataSet1CompanyID"));
    Id->SetFieldName(QStringLiteral("CompanyID"));
    Id->SetDisplayLabel(QStringLiteral("公司编号"));
    Id->SetDisplayWidth(19);
    auto *Count = new TIntegerField(DataSet);
    Count->SetName(QStringLiteral("ADODataSet1EmployeeCount"));
    Count->SetFieldName(QStringLiteral("EmployeeCount"));
    auto *Probe = new TProbe(&Form);
    Probe->SetName(QStringLiteral("Gleaner1"));
    Probe->SetCaption(QStringLiteral("快速查询---Brannock"));
    Probe->SetDatabaseType(Access);
    Probe->SetDataSet(DataSet);
    AddDefinition(*Probe->DataFields(), QStringLiteral("CompanyInfo"), QStringLiteral("CompanyID"),
                  QStringLiteral("公司ID"), ftWideString, false);
    AddDefinition(*Probe->DataFields(), QStringLiteral("CompanyInfo"), QStringLiteral("CompanyName"),
                  QStringLiteral("公司名称"), ftString, false);
    new QWidget(&Form); // a control of the window, not a component: not in the file

    EXPECT_EQ(QString::fromUtf8(FormText(&Form)), QString::fromUtf8(DemoShapedText));
}

TEST_F(form_file, write_read_write_gives_the_same_text)
{
    TProbeForm Form;
    ReadFormText(DemoShapedText, QStringLiteral("Unit1.json"), &Form);
    EXPECT_EQ(QString::fromUtf8(FormText(&Form)), QString::fromUtf8(DemoShapedText));

    auto *Probe = Form.findChild<TProbe *>(QStringLiteral("Gleaner1"));
    ASSERT_NE(Probe, nullptr);
    EXPECT_EQ(Probe->Owner(), &Form);
    EXPECT_EQ(Probe->Caption(), QStringLiteral("快速查询---Brannock"));
    EXPECT_EQ(Probe->DataSet(), Form.findChild<TDataSet *>(QStringLiteral("ADODataSet1")));
}

TEST_F(form_file, a_created_root_round_trips_with_every_kind_of_value)
{
    TProbe Probe;
    Probe.SetName(QStringLiteral("Probe1"));
    Probe.SetTag(-3);
    Probe.SetCaption(QStringLiteral("O'Brien \"quoted\" \\ 快速"));
    Probe.SetDatabaseType(Oracle);
    Probe.SetMultiCondition(true);
    Probe.SetSaveCondition(false);
    Probe.SetRatio(0.25);
    Probe.SetLimit(2147483647);
    Probe.SetPartner(&Probe);
    const QByteArray Text = FormText(&Probe);

    TComponent Owner;
    std::unique_ptr<TComponent> Read(CreateFromFormText(Text, QStringLiteral("probe.json"), &Owner));
    auto *Copy = qobject_cast<TProbe *>(Read.get());
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Copy->Owner(), &Owner);
    EXPECT_EQ(Copy->Name(), QStringLiteral("Probe1"));
    EXPECT_EQ(Copy->Tag(), -3);
    EXPECT_EQ(Copy->Caption(), Probe.Caption());
    EXPECT_EQ(Copy->DatabaseType(), Oracle);
    EXPECT_TRUE(Copy->MultiCondition());
    EXPECT_FALSE(Copy->SaveCondition());
    EXPECT_EQ(Copy->Ratio(), 0.25);
    EXPECT_EQ(Copy->Limit(), 2147483647);
    EXPECT_EQ(Copy->Partner(), Copy);
    EXPECT_EQ(FormText(Copy), Text);
}

TEST_F(form_file, defaults_are_left_out)
{
    enum TWritten { OfProbe, OfField };
    const QJsonValue LeftOut(QJsonValue::Undefined);
    const struct {
        const char *Name;
        TWritten Of;
        std::function<void(TProbe &, TField &)> Change;
        const char *Key;
        QJsonValue Written;
    } Cases[] = {
        {"Tag 0", OfProbe, [](TProbe &, TField &) {}, "Tag", LeftOut},
        {"Tag 5", OfProbe, [](TProbe &P, TField &) { P.SetTag(5); }, "Tag", 5},
        {"MultiCondition False", OfProbe, [](TProbe &, TField &) {}, "MultiCondition", LeftOut},
        {"MultiCondition True", OfProbe, [](TProbe &P, TField &) { P.SetMultiCondition(true); },
         "MultiCondition", true},
        {"SaveCondition True", OfProbe, [](TProbe &, TField &) {}, "SaveCondition", LeftOut},
        {"SaveCondition False", OfProbe, [](TProbe &P, TField &) { P.SetSaveCondition(false); },
         "SaveCondition", false},
        {"no DataSet", OfProbe, [](TProbe &, TField &) {}, "DataSet", LeftOut},
        {"empty name", OfProbe, [](TProbe &, TField &) {}, "Name", LeftOut},
        {"Caption without stored-condition", OfProbe, [](TProbe &, TField &) {}, "Caption", QString()},
        {"DatabaseType without stored-condition", OfProbe, [](TProbe &, TField &) {}, "DatabaseType",
         QStringLiteral("SQLServer")},
        {"empty collection", OfProbe, [](TProbe &, TField &) {}, "DataFields", QJsonArray()},
        {"read-only property", OfProbe, [](TProbe &P, TField &) { P.SetCaption(QStringLiteral("x")); },
         "Summary", LeftOut},
        {"field without own label", OfField, [](TProbe &, TField &F) { F.SetFieldName(QStringLiteral("Id")); },
         "DisplayLabel", LeftOut},
        {"field with own label", OfField, [](TProbe &, TField &F) { F.SetDisplayLabel(QStringLiteral("编号")); },
         "DisplayLabel", QStringLiteral("编号")},
        {"field width of its type", OfField, [](TProbe &, TField &) {}, "DisplayWidth", LeftOut},
        {"field width changed", OfField, [](TProbe &, TField &F) { F.SetDisplayWidth(3); }, "DisplayWidth", 3},
        {"data field", OfField, [](TProbe &, TField &) {}, "FieldKind", LeftOut},
        {"calculated field", OfField, [](TProbe &, TField &F) { F.SetFieldKind(fkCalculated); }, "FieldKind",
         QStringLiteral("fkCalculated")},
        {"field without name", OfField, [](TProbe &, TField &) {}, "FieldName", QString()},
    };
    for (const auto &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TProbe Probe;
        TProbeDataSet DataSet;
        TStringField Field(&DataSet);
        Case.Change(Probe, Field);
        const QObject *Written = Case.Of == OfProbe ? static_cast<QObject *>(&Probe) : &Field;
        const QJsonObject Json = QJsonDocument::fromJson(FormText(Written)).object();
        EXPECT_EQ(Json.value(QLatin1String(Case.Key)), Case.Written)
            << QJsonDocument(Json).toJson().toStdString();
    }
}

} // namespace
