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
        <source>Screen ID Shortcuts</source>
        <translation>屏幕编号快捷键</translation>
    </message>
    <message>
        <source>Screen Switching Shortcuts</source>
        <translation>屏幕切换快捷键</translation>
    </message>
    <message>
        <source>Visual Shortcuts</source>
        <translation>视觉效果快捷键</translation>
    </message>
    <message>
        <source>First Modifier</source>
        <translation>第一个修饰键</translation>
    </message>
    <message>
        <source>Second Modifier</source>
        <translation>第二个修饰键</translation>
    </message>
    <message>
        <source>Modifier %lld</source>
        <translation>修饰键 %lld</translation>
    </message>
</context>
</TS>
