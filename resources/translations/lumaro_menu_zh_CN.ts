<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>Lumaro</source>
        <translation>Lumaro</translation>
    </message>
    <message>
        <source>Jump to Screen %lld</source>
        <translation>跳转到屏幕 %lld</translation>
    </message>
    <message>
        <source>Jump Left</source>
        <translation>向左跳转</translation>
    </message>
    <message>
        <source>Jump Right</source>
        <translation>向右跳转</translation>
    </message>
    <message>
        <source>Jump Up</source>
        <translation>向上跳转</translation>
    </message>
    <message>
        <source>Jump Down</source>
        <translation>向下跳转</translation>
    </message>
    <message>
        <source>Show Screen Overlay</source>
        <translation>显示屏幕标识</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>查找指针</translation>
    </message>
    <message>
        <source>About Lumaro...</source>
        <translation>关于 Lumaro...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>检查更新...</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>偏好设置...</translation>
    </message>
    <message>
        <source>Direct Version</source>
        <translation>直接发行版</translation>
    </message>
    <message>
        <source> · %@</source>
        <translation> · %@</translation>
    </message>
    <message>
        <source>Quit Lumaro</source>
        <translation>退出 Lumaro</translation>
    </message>
    <message>
        <source>About Lumaro</source>
        <translation>关于 Lumaro</translation>
    </message>
    <message>
        <source>Version %@</source>
        <translation>版本 %@</translation>
    </message>
    <message>
        <source>App Store Version</source>
        <translation>App Store 版</translation>
    </message>
</context>
</TS>
