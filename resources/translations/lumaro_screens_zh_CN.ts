<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>Moved to Screen %lld</source>
        <translation>已移至屏幕 %lld</translation>
    </message>
    <message>
        <source>Moved to %@</source>
        <translation>已移至 %@</translation>
    </message>
    <message>
        <source>Cursor moved</source>
        <translation>指针已移动</translation>
    </message>
    <message>
        <source>Focusing Screen %lld...</source>
        <translation>正在聚焦屏幕 %lld...</translation>
    </message>
    <message>
        <source>Focusing active window...</source>
        <translation>正在聚焦活动窗口...</translation>
    </message>
    <message>
        <source>Screen %lld is not available</source>
        <translation>屏幕 %lld 不可用</translation>
    </message>
    <message>
        <source>Display is no longer available</source>
        <translation>显示器已不可用</translation>
    </message>
    <message>
        <source>Accessibility permission is required</source>
        <translation>需要辅助功能权限</translation>
    </message>
    <message>
        <source>No managed display to the %@</source>
        <translation>%@ 方向没有受管理的显示器</translation>
    </message>
    <message>
        <source>macOS could not move the cursor</source>
        <translation>系统无法移动指针</translation>
    </message>
    <message>
        <source>Current display could not be detected</source>
        <translation>无法检测当前显示器</translation>
    </message>
    <message>
        <source>Only one managed display is available</source>
        <translation>只有一台受管理的显示器可用</translation>
    </message>
    <message>
        <source>No Displays Detected</source>
        <translation>未检测到显示器</translation>
    </message>
    <message>
        <source>%lld detected</source>
        <translation>检测到 %lld 台</translation>
    </message>
    <message>
        <source>%lld managed</source>
        <translation>管理 %lld 台</translation>
    </message>
    <message>
        <source>%lld available</source>
        <translation>可用 %lld 个</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>显示器名称</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>主显示器</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>屏幕</translation>
    </message>
    <message>
        <source>Not Managed</source>
        <translation>不管理</translation>
    </message>
    <message>
        <source>Screen %lld</source>
        <translation>屏幕 %lld</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>落点</translation>
    </message>
    <message>
        <source>Screen Center</source>
        <translation>屏幕中心</translation>
    </message>
    <message>
        <source>Active Window Focus</source>
        <translation>活动窗口焦点</translation>
    </message>
    <message>
        <source>Test Jump</source>
        <translation>测试跳转</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Frame %@ · Visible %@</source>
        <translation>框架 %@ · 可见区域 %@</translation>
    </message>
</context>
</TS>
