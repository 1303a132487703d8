// A fixture for building conditions without a dialog: an operator table, field definitions of each
// value kind, a condition list, the regional settings of the worked examples and a fixed year.
#pragma once

#include "gleaner/component/glCondition_p.h"
#include "qtprinters.h"

#include <QStringList>

#include <ostream>

using namespace Gleaner;

inline void PrintTo(const TDispCondition &Disp, std::ostream *Out)
{
    *Out << '{' << Disp.Logic.toStdString() << " | " << Disp.CompItem.toStdString() << " | "
         << Disp.Relation.toStdString() << " | " << Disp.CompValue.toStdString() << '}';
}

inline void PrintTo(const TConditionMessage &Message, std::ostream *Out)
{
    *Out << '{' << Message.Text.toStdString() << " | " << Message.Title.toStdString() << '}';
}

/// Year-month-day with "-" between the numbers and ":" in times.
inline TFormatSettings YearMonthDaySettings()
{
    return {QStringLiteral("yyyy-M-d"), u'-', u':', u'.', QStringLiteral("AM"), QStringLiteral("PM")};
}

inline constexpr int FixedCurrentYear = 2024;

/// What one call of AddCondition is given, apart from the list and the table.
struct TConditionChoice {
    QString Label; ///< the display label of the field chosen
    QString Operator;
    QString Value;
    QString RangeFrom;
    QString RangeTo;
    QString DateQuote = QStringLiteral("#");
};

class TConditionFixture {
public:
    TConditionFixture()
    {
        InitConditionTable(Conditions);
        AddField({}, QStringLiteral("Name"), QStringLiteral("名称"), ftString);
        AddField({}, QStringLiteral("Age"), QStringLiteral("年龄"), ftInteger);
        AddField({}, QStringLiteral("Price"), QStringLiteral("价格"), ftFloat);
        AddField({}, QStringLiteral("Born"), QStringLiteral("出生"), ftDateTime);
        AddField({}, QStringLiteral("Active"), QStringLiteral("有效"), ftBoolean);
        AddField({}, QStringLiteral("CompanyName"), QStringLiteral("公司名称"), ftString);
        AddField({}, QStringLiteral("EmployeeCount"), QStringLiteral("员工人数"), ftInteger);
        AddField(QStringLiteral("T"), QStringLiteral("Name"), QStringLiteral("T名称"), ftString);
    }

    /// The definition with this display label.
    const TDataField *Field(const QString &DisplayLabel) const
    {
        for (int Index = 0; Index < Fields.Count(); ++Index) {
            if (Fields.Items(Index)->DisplayLabel() == DisplayLabel)
                return Fields.Items(Index);
        }
        return nullptr;
    }

    /// The input the dialog would gather for Choice; Choice.Label picks the field.
    TConditionInput InputFor(const TConditionChoice &Choice) const
    {
        TConditionInput Input;
        Input.Field = Field(Choice.Label);
        Input.FieldText = Choice.Label;
        Input.OperatorText = Choice.Operator;
        Input.CompareText = Choice.Value;
        Input.Range1Text = Choice.RangeFrom;
        Input.Range2Text = Choice.RangeTo;
        Input.DateQuote = Choice.DateQuote;
        Input.Settings = YearMonthDaySettings();
        Input.CurrentYear = FixedCurrentYear;
        return Input;
    }

    TAddConditionResult Add(const TConditionChoice &Choice, bool AndJoin = true)
    {
        return AddCondition(Conditions, InputFor(Choice), AndJoin, Items);
    }

    /// The SQLText of every item, in list order.
    QStringList SQLTexts() const
    {
        QStringList Texts;
        for (int Index = 0; Index < Items.Count(); ++Index)
            Texts.append(Items.Items(Index).SQLText);
        return Texts;
    }

    TConditionTable Conditions;
    TDataFields Fields{nullptr};
    TQueryItemList Items;

private:
    void AddField(const QString &TableName, const QString &FieldName, const QString &DisplayLabel, TFieldType DataType)
    {
        TDataField *Definition = Fields.Add();
        Definition->SetTableName(TableName);
        Definition->SetFieldName(FieldName);
        Definition->SetDisplayLabel(DisplayLabel);
        Definition->SetDataType(DataType);
    }
};
