<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Gleaner::TGleaner</name>
    <message>
        <source>快速查询---Brannock</source>
        <translation>Quick search---Brannock</translation>
    </message>
</context>
<context>
    <name>TModalWait</name>
    <message>
        <source>正在查询……</source>
        <translation>Searching…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>fSearchDlg</name>
    <message>
        <source>比较项目  </source>
        <translation>Field</translation>
    </message>
    <message>
        <source>比较值  </source>
        <translation>Value</translation>
    </message>
    <message>
        <source>比较关系  </source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>比较项目</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>比较关系</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>包含</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>等于</source>
        <translation>Equals</translation>
    </message>
    <message>
        <source>范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>不等于</source>
        <translation>Not equal</translation>
    </message>
    <message>
        <source>不包含</source>
        <translation>Lacks</translation>
    </message>
    <message>
        <source>大于</source>
        <translation>Above</translation>
    </message>
    <message>
        <source>大于等于</source>
        <translation>At least</translation>
    </message>
    <message>
        <source>小于</source>
        <translation>Below</translation>
    </message>
    <message>
        <source>小于等于</source>
        <translation>At most</translation>
    </message>
    <message>
        <source>左边包含</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>右边包含</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>比较值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>回车即可执行查询</source>
        <translation>Press Enter to search</translation>
    </message>
    <message>
        <source>比较值（下限）</source>
        <translation>Value (from)</translation>
    </message>
    <message>
        <source>比较值（上限）</source>
        <translation>Value (to)</translation>
    </message>
    <message>
        <source>查询</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>查询(&amp;O)</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>放弃(&amp;C)</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>增加&quot;或者&quot;条件</source>
        <translation>Add &quot;o&amp;r&quot;</translation>
    </message>
    <message>
        <source>增加&quot;并且&quot;条件</source>
        <translation>Add &quot;&amp;and&quot;</translation>
    </message>
    <message>
        <source>删除条件</source>
        <translation>Delete condition</translation>
    </message>
    <message>
        <source>       删除条件       </source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>多项条件</source>
        <translation>Multiple</translation>
    </message>
    <message>
        <source>查询条件</source>
        <translation>Conditions</translation>
    </message>
    <message>
        <source>逻辑关系</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>快捷键：%1</source>
        <translation>Shortcut: %1</translation>
    </message>
</context>
<context>
    <name>glCondition</name>
    <message>
        <source>包含</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>等于</source>
        <translation>Equals</translation>
    </message>
    <message>
        <source>范围</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>不等于</source>
        <translation>Not equal</translation>
    </message>
    <message>
        <source>不包含</source>
        <translation>Lacks</translation>
    </message>
    <message>
        <source>大于</source>
        <translation>Above</translation>
    </message>
    <message>
        <source>大于等于</source>
        <translation>At least</translation>
    </message>
    <message>
        <source>小于</source>
        <translation>Below</translation>
    </message>
    <message>
        <source>小于等于</source>
        <translation>At most</translation>
    </message>
    <message>
        <source>左边包含</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>右边包含</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>在 %1 与 %2 之间</source>
        <translation>between %1 and %2</translation>
    </message>
    <message>
        <source>并且</source>
        <translation>and</translation>
    </message>
    <message>
        <source>或者</source>
        <translation>or</translation>
    </message>
    <message>
        <source>数据类型转错误</source>
        <translation>Conversion error</translation>
    </message>
    <message>
        <source>输入数据不是有效整数值</source>
        <translation>The value is not a valid integer</translation>
    </message>
    <message>
        <source>输入数据不是有效的小数值</source>
        <translation>The value is not a valid decimal number</translation>
    </message>
    <message>
        <source>输入数据不是有效的时间值</source>
        <translation>The value is not a valid date or time</translation>
    </message>
    <message>
        <source>输入数据含有无效字符</source>
        <translation>The value holds a character that cannot be used</translation>
    </message>
    <message>
        <source>没有要查询的条件</source>
        <translation>There is no condition to search for</translation>
    </message>
</context>
</TS>
