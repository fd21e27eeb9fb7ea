<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>Setup Status</source>
        <translation>设置状态</translation>
    </message>
    <message>
        <source>Accessibility</source>
        <translation>辅助功能</translation>
    </message>
    <message>
        <source>Allowed</source>
        <translation>已允许</translation>
    </message>
    <message>
        <source>Required for minimized windows and window control</source>
        <translation>最小化窗口和窗口控制需要此权限</translation>
    </message>
    <message>
        <source>Allow</source>
        <translation>允许</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>查看</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>屏幕</translation>
    </message>
    <message>
        <source>%lld managed of %lld detected</source>
        <translation>已检测 %2$lld 台，管理 %1$lld 台</translation>
    </message>
    <message>
        <source>Manage</source>
        <translation>管理</translation>
    </message>
    <message>
        <source>Global Shortcuts</source>
        <translation>全局快捷键</translation>
    </message>
    <message>
        <source>Startup &amp; Visibility</source>
        <translation>启动与显示</translation>
    </message>
    <message>
        <source>Launch at Login</source>
        <translation>登录时启动</translation>
    </message>
    <message>
        <source>Hide Dock Icon</source>
        <translation>隐藏任务栏条目</translation>
    </message>
    <message>
        <source>Show Menu Bar Icon</source>
        <translation>显示托盘图标</translation>
    </message>
    <message>
        <source>Launch at Login needs approval in System Settings.</source>
        <translation>登录时启动需要在系统设置中批准。</translation>
    </message>
    <message>
        <source>Launch at Login is unavailable for this app build.</source>
        <translation>此版本无法使用登录时启动。</translation>
    </message>
    <message>
        <source>Open Login Items</source>
        <translation>打开启动应用程序</translation>
    </message>
    <message>
        <source>Updates</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Automatic Updates</source>
        <translation>自动更新</translation>
    </message>
    <message>
        <source>Lumaro checks for signed updates automatically and asks before installing.</source>
        <translation>Lumaro 会自动检查已签名的更新，并在安装前询问。</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>检查更新...</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>外观</translation>
    </message>
    <message>
        <source>System</source>
        <translation>跟随系统</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>浅色</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>深色</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>System Default</source>
        <translation>系统默认</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁體中文</source>
        <translation>繁體中文</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>No tray was found on this desktop. Launching Lumaro again opens this window.</source>
        <translation>此桌面上未找到托盘。再次启动 Lumaro 会打开此窗口。</translation>
    </message>
    <message>
        <source>Without the tray icon, launching Lumaro again opens this window.</source>
        <translation>没有托盘图标时，再次启动 Lumaro 会打开此窗口。</translation>
    </message>
    <message>
        <source>This build does not update itself. Install new versions the way you installed this one.</source>
        <translation>此版本不会自行更新。请用安装此版本的方式安装新版本。</translation>
    </message>
    <message>
        <source>This build has no update source, so there is nothing to check.</source>
        <translation>此版本没有更新来源，因此无需检查。</translation>
    </message>
    <message>
        <source>Global shortcuts are inactive</source>
        <translation>全局快捷键未启用</translation>
    </message>
    <message>
        <source>%lld global shortcuts active</source>
        <translation>%lld 个全局快捷键已启用</translation>
    </message>
    <message>
        <source>Global shortcut monitoring could not start (%d).</source>
        <translation>无法启动全局快捷键监听（%d）。</translation>
    </message>
    <message>
        <source>%lld active, %lld unavailable</source>
        <translation>%lld 个已启用，%lld 个不可用</translation>
    </message>
</context>
</TS>
