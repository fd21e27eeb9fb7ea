<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>Move Cursor</source>
        <translation>移动指针</translation>
    </message>
    <message>
        <source>Screen ID</source>
        <translation>屏幕编号</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Visuals</source>
        <translation>视觉效果</translation>
    </message>
    <message>
        <source>%@, %@</source>
        <translation>%@，%@</translation>
    </message>
    <message>
        <source>Overlay</source>
        <translation>叠加层</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>查找指针</translation>
    </message>
    <message>
        <source>Control + Option may conflict with macOS VoiceOver shortcuts.</source>
        <translation>Ctrl+Alt 可能与屏幕阅读器的快捷键冲突。</translation>
    </message>
    <message>
        <source>Open macOS Keyboard Shortcuts</source>
        <translation>打开系统键盘快捷键设置</translation>
    </message>
    <message>
        <source>Retry shortcut registration</source>
        <translation>重试注册快捷键</translation>
    </message>
    <message>
        <source>%@ could not be registered (%lld).</source>
        <translation>无法注册 %@（%lld）。</translation>
    </message>
    <message>
        <source>%@ is also assigned to %@ in Lumaro.</source>
        <translation>%@ 在 Lumaro 中也分配给了“%@”。</translation>
    </message>
    <message>
        <source>%@ is reserved by another app or macOS; the owner is not exposed.</source>
        <translation>%@ 已被其他应用或系统占用；无法得知占用者。</translation>
    </message>
    <message>
        <source>Global shortcuts are inactive</source>
        <translation>全局快捷键未启用</translation>
    </message>
    <message>
        <source>Find App</source>
        <translation>查找应用</translation>
    </message>
    <message>
        <source>Modifiers</source>
        <translation>修饰键</translation>
    </message>
    <message>
        <source>2 Keys</source>
        <translation>2 个键</translation>
    </message>
    <message>
        <source>3 Keys</source>
        <translation>3 个键</translation>
    </message>
    <message>
        <source>Modifier Count</source>
        <translation>修饰键数量</translation>
    </message>
    <message>
        <source>Use this combination with A–Z to find apps. Press the same letter or Up and Down to cycle matches.</source>
        <translation>将此组合与 A–Z 搭配使用来查找应用。再次按同一字母或上下方向键可在匹配项间循环。</translation>
    </message>
    <message>
        <source>Workflow shortcuts could not start (%lld)</source>
        <translation>工作流程快捷键无法启动（%lld）</translation>
    </message>
    <message>
        <source>Unavailable App Finder shortcuts: %@</source>
        <translation>不可用的查找应用快捷键：%@</translation>
    </message>
    <message>
        <source>App Finder shortcuts are active</source>
        <translation>查找应用快捷键已启用</translation>
    </message>
    <message>
        <source>Registering workflow shortcuts...</source>
        <translation>正在注册工作流程快捷键...</translation>
    </message>
    <message>
        <source>Global shortcut monitoring could not start (%lld).</source>
        <translation>无法启动全局快捷键监听（%lld）。</translation>
    </message>
    <message>
        <source>%lld active, %lld unavailable</source>
        <translation>%lld 个已启用，%lld 个不可用</translation>
    </message>
    <message>
        <source>%lld global shortcuts active</source>
        <translation>%lld 个全局快捷键已启用</translation>
    </message>
    <message>
        <source>Tile Active Window Left Half</source>
        <translation>将当前窗口平铺到左半边</translation>
    </message>
    <message>
        <source>Tile Active Window Right Half</source>
        <translation>将当前窗口平铺到右半边</translation>
    </message>
    <message>
        <source>Tile Active Window Top Half</source>
        <translation>将当前窗口平铺到上半边</translation>
    </message>
    <message>
        <source>Tile Active Window Bottom Half</source>
        <translation>将当前窗口平铺到下半边</translation>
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
        <source>Activate App %@</source>
        <translation>激活应用 %@</translation>
    </message>
    <message>
        <source>Move Active Window to Screen %lld</source>
        <translation>将当前窗口移到屏幕 %lld</translation>
    </message>
    <message>
        <source>Next Screen (%@)</source>
        <translation>下一个屏幕（%@）</translation>
    </message>
    <message>
        <source>Previous Screen (%@)</source>
        <translation>上一个屏幕（%@）</translation>
    </message>
    <message>
        <source>Maximize Active Window</source>
        <translation>最大化当前窗口</translation>
    </message>
    <message>
        <source>Minimize Active Window</source>
        <translation>最小化当前窗口</translation>
    </message>
</context>
</TS>
