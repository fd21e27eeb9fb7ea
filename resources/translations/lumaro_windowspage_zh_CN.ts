<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>Accessibility</source>
        <translation>辅助功能</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>已允许</translation>
    </message>
    <message>
        <source>Not Allowed</source>
        <translation>未允许</translation>
    </message>
    <message>
        <source>Allow Accessibility</source>
        <translation>允许辅助功能</translation>
    </message>
    <message>
        <source>Open System Settings</source>
        <translation>打开辅助功能设置</translation>
    </message>
    <message>
        <source>Check Again</source>
        <translation>再次检查</translation>
    </message>
    <message>
        <source>How to Allow...</source>
        <translation>如何允许...</translation>
    </message>
    <message>
        <source>Accessibility settings could not be opened.</source>
        <translation>无法打开辅助功能设置。</translation>
    </message>
    <message>
        <source>Move Window</source>
        <translation>移动窗口</translation>
    </message>
    <message>
        <source>Show Move Feedback</source>
        <translation>显示移动反馈</translation>
    </message>
    <message>
        <source>Show status messages for screen moves and half-screen layouts.</source>
        <translation>在移到其他屏幕和半屏布局时显示状态信息。</translation>
    </message>
    <message>
        <source>Find, Then Move</source>
        <translation>先查找，再移动</translation>
    </message>
    <message>
        <source>Configured under Cursor &amp; Apps. Find an app by letter, then use the same modifiers with a screen number or arrow.</source>
        <translation>在“光标与应用”中设置。按字母找到应用后，用相同的修饰键加屏幕编号或方向键。</translation>
    </message>
    <message>
        <source>VoiceOver is enabled and may capture these move shortcuts. Choose a combination without Control + Option.</source>
        <translation>屏幕阅读器已开启，可能会截获这些移动快捷键。请选择不含 Ctrl+Alt 的组合。</translation>
    </message>
    <message>
        <source>Move to Screen</source>
        <translation>移到屏幕</translation>
    </message>
    <message>
        <source>Screen %lld</source>
        <translation>屏幕 %lld</translation>
    </message>
    <message>
        <source>Shortcut unavailable</source>
        <translation>快捷键不可用</translation>
    </message>
    <message>
        <source>Move Between Screens</source>
        <translation>在屏幕间移动</translation>
    </message>
    <message>
        <source>Next Screen</source>
        <translation>下一个屏幕</translation>
    </message>
    <message>
        <source>Previous Screen</source>
        <translation>上一个屏幕</translation>
    </message>
    <message>
        <source>Tile Current Screen</source>
        <translation>在当前屏幕平铺</translation>
    </message>
    <message>
        <source>Shortcuts</source>
        <translation>快捷键</translation>
    </message>
    <message>
        <source>Tiling Modifier Count</source>
        <translation>平铺修饰键数量</translation>
    </message>
    <message>
        <source>Left Half</source>
        <translation>左半边</translation>
    </message>
    <message>
        <source>Right Half</source>
        <translation>右半边</translation>
    </message>
    <message>
        <source>Top Half</source>
        <translation>上半边</translation>
    </message>
    <message>
        <source>Bottom Half</source>
        <translation>下半边</translation>
    </message>
    <message>
        <source>VoiceOver is enabled and may capture these tiling shortcuts. Choose a combination without Control + Option.</source>
        <translation>屏幕阅读器已开启，可能会截获这些平铺快捷键。请选择不含 Ctrl+Alt 的组合。</translation>
    </message>
    <message>
        <source>Window State</source>
        <translation>窗口状态</translation>
    </message>
    <message>
        <source>Maximize Active Window</source>
        <translation>最大化当前窗口</translation>
    </message>
    <message>
        <source>Minimize Active Window</source>
        <translation>最小化当前窗口</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>Last Action</source>
        <translation>上次操作</translation>
    </message>
    <message>
        <source>Window shortcuts could not start (%lld)</source>
        <translation>窗口快捷键无法启动（%lld）</translation>
    </message>
    <message>
        <source>%lld window shortcut(s) unavailable</source>
        <translation>%lld 个窗口快捷键不可用</translation>
    </message>
    <message>
        <source>Window shortcuts are active; VoiceOver conflict detected</source>
        <translation>窗口快捷键已启用；检测到与屏幕阅读器冲突</translation>
    </message>
    <message>
        <source>Window shortcuts are active</source>
        <translation>窗口快捷键已启用</translation>
    </message>
    <message>
        <source>Registering window shortcuts...</source>
        <translation>正在注册窗口快捷键...</translation>
    </message>
    <message>
        <source>Global shortcut monitoring could not start (%lld).</source>
        <translation>无法启动全局快捷键监听（%lld）。</translation>
    </message>
    <message>
        <source>%lld shortcut(s) are already in use. </source>
        <translation>%lld 个快捷键已被占用。</translation>
    </message>
    <message>
        <source>The marked shortcuts were not registered.</source>
        <translation>标记的快捷键未注册。</translation>
    </message>
    <message>
        <source>Required for Active Window Focus and Direct window control.</source>
        <translation>“活动窗口焦点”和直接控制窗口需要此权限。</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Open Accessibility settings</source>
        <translation>打开辅助功能设置</translation>
    </message>
    <message>
        <source>Click Open Accessibility Settings below.</source>
        <translation>点按下方的“打开辅助功能设置”。</translation>
    </message>
    <message>
        <source>Enable Lumaro</source>
        <translation>开启辅助技术支持</translation>
    </message>
    <message>
        <source>In Privacy &amp; Security &gt; Accessibility, turn on Lumaro. Unlock the settings if macOS asks for your password.</source>
        <translation>在桌面的辅助功能设置中开启辅助技术支持（也可在“窗口”页面点按“允许辅助功能”）。系统要求时请输入密码。</translation>
    </message>
    <message>
        <source>Return and check again</source>
        <translation>返回并再次检查</translation>
    </message>
    <message>
        <source>Come back to Lumaro and click Check Again.</source>
        <translation>回到 Lumaro，点按“再次检查”。</translation>
    </message>
    <message>
        <source>Lumaro is not enabled yet.</source>
        <translation>辅助技术支持尚未开启。</translation>
    </message>
    <message>
        <source>Accessibility is enabled. Direct window control is ready.</source>
        <translation>辅助功能已开启，可以直接控制窗口。</translation>
    </message>
    <message>
        <source>System Settings could not be opened. Open it manually: Privacy &amp; Security &gt; Accessibility.</source>
        <translation>无法打开系统设置。请手动打开桌面的辅助功能设置。</translation>
    </message>
    <message>
        <source>Open Accessibility Settings</source>
        <translation>打开辅助功能设置</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>%@, %@</source>
        <translation>%@，%@</translation>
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
        <source>Shortcuts are active; permission will be requested when used</source>
        <translation>快捷键已启用；使用时将请求权限</translation>
    </message>
    <message>
        <source>Tiling Modifier %lld</source>
        <translation>平铺修饰键 %lld</translation>
    </message>
    <message>
        <source>Modifier %lld</source>
        <translation>修饰键 %lld</translation>
    </message>
</context>
</TS>
