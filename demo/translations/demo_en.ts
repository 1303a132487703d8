<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>TForm1</name>
    <message>
        <source>公司信息</source>
        <translation>Companies</translation>
    </message>
    <message>
        <source>查询一</source>
        <translation>Search 1</translation>
    </message>
    <message>
        <source>查询记录</source>
        <translation>Search log</translation>
    </message>
    <message>
        <source>查询二</source>
        <translation>Search 2</translation>
    </message>
</context>
<context>
    <name>Unit1</name>
    <message>
        <source>查询条件=</source>
        <translation>Condition=</translation>
    </message>
    <message>
        <source>执行的SQL语句=</source>
        <translation>SQL statement run=</translation>
    </message>
</context>
<context>
    <name>Unit1.json</name>
    <message>
        <source>快速查询---Brannock</source>
        <translation>Quick search---Brannock</translation>
    </message>
    <message>
        <source>公司ID</source>
        <translation>Company ID</translation>
    </message>
    <message>
        <source>公司编号</source>
        <translation>Company no.</translation>
    </message>
    <message>
        <source>公司名称</source>
        <translation>Company name</translation>
    </message>
    <message>
        <source>创办人</source>
        <translation>Founder</translation>
    </message>
    <message>
        <source>建立时间</source>
        <translation>Founded</translation>
    </message>
    <message>
        <source>员工数量</source>
        <translation>Employees</translation>
    </message>
</context>
</TS>
