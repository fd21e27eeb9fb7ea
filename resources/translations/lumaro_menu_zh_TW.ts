<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>Lumaro</source>
        <translation>Lumaro</translation>
    </message>
    <message>
        <source>Jump to Screen %lld</source>
        <translation>跳至螢幕 %lld</translation>
    </message>
    <message>
        <source>Jump Left</source>
        <translation>向左跳</translation>
    </message>
    <message>
        <source>Jump Right</source>
        <translation>向右跳</translation>
    </message>
    <message>
        <source>Jump Up</source>
        <translation>向上跳</translation>
    </message>
    <message>
        <source>Jump Down</source>
        <translation>向下跳</translation>
    </message>
    <message>
        <source>Show Screen Overlay</source>
        <translation>顯示螢幕標示</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>尋找指標</translation>
    </message>
    <message>
        <source>About Lumaro...</source>
        <translation>關於 Lumaro...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>檢查更新項目...</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>偏好設定...</translation>
    </message>
    <message>
        <source>Direct Version</source>
        <translation>直接發行版</translation>
    </message>
    <message>
        <source> · %@</source>
        <translation> · %@</translation>
    </message>
    <message>
        <source>Quit Lumaro</source>
        <translation>結束 Lumaro</translation>
    </message>
    <message>
        <source>About Lumaro</source>
        <translation>關於 Lumaro</translation>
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
