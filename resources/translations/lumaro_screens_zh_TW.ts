<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>Moved to Screen %lld</source>
        <translation>已移至螢幕 %lld</translation>
    </message>
    <message>
        <source>Moved to %@</source>
        <translation>已移至 %@</translation>
    </message>
    <message>
        <source>Cursor moved</source>
        <translation>指標已移動</translation>
    </message>
    <message>
        <source>Focusing Screen %lld...</source>
        <translation>正在聚焦螢幕 %lld...</translation>
    </message>
    <message>
        <source>Focusing active window...</source>
        <translation>正在聚焦使用中的視窗...</translation>
    </message>
    <message>
        <source>Screen %lld is not available</source>
        <translation>螢幕 %lld 無法使用</translation>
    </message>
    <message>
        <source>Display is no longer available</source>
        <translation>顯示器已無法使用</translation>
    </message>
    <message>
        <source>Accessibility permission is required</source>
        <translation>需要輔助使用權限</translation>
    </message>
    <message>
        <source>No managed display to the %@</source>
        <translation>%@ 方向沒有受管理的顯示器</translation>
    </message>
    <message>
        <source>macOS could not move the cursor</source>
        <translation>系統無法移動指標</translation>
    </message>
    <message>
        <source>Current display could not be detected</source>
        <translation>無法偵測目前的顯示器</translation>
    </message>
    <message>
        <source>Only one managed display is available</source>
        <translation>只有一台受管理的顯示器可用</translation>
    </message>
    <message>
        <source>No Displays Detected</source>
        <translation>未偵測到顯示器</translation>
    </message>
    <message>
        <source>%lld detected</source>
        <translation>偵測到 %lld 台</translation>
    </message>
    <message>
        <source>%lld managed</source>
        <translation>管理 %lld 台</translation>
    </message>
    <message>
        <source>%lld available</source>
        <translation>可用 %lld 個</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>顯示器名稱</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>主顯示器</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>螢幕</translation>
    </message>
    <message>
        <source>Not Managed</source>
        <translation>不管理</translation>
    </message>
    <message>
        <source>Screen %lld</source>
        <translation>螢幕 %lld</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>落點</translation>
    </message>
    <message>
        <source>Screen Center</source>
        <translation>螢幕中央</translation>
    </message>
    <message>
        <source>Active Window Focus</source>
        <translation>使用中視窗的焦點</translation>
    </message>
    <message>
        <source>Test Jump</source>
        <translation>測試跳轉</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Frame %@ · Visible %@</source>
        <translation>框架 %@ · 可見區域 %@</translation>
    </message>
</context>
</TS>
