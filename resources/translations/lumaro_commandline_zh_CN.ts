<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>Lumaro</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>显示此帮助并退出。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>显示版本并退出。</translation>
    </message>
    <message>
        <source>Usage: %@ [options]</source>
        <translation>用法：%@ [选项]</translation>
    </message>
    <message>
        <source>Jumps the pointer and moves windows between monitors by keyboard shortcut.</source>
        <translation>通过键盘快捷键在显示器之间跳转指针、移动窗口。</translation>
    </message>
    <message>
        <source>Launching Lumaro again while it runs opens its settings window.</source>
        <translation>Lumaro 运行时再次启动它，会打开其设置窗口。</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>选项：</translation>
    </message>
    <message>
        <source>unknown option &apos;%@&apos;</source>
        <translation>未知选项“%@”</translation>
    </message>
    <message>
        <source>the option &apos;%@&apos; takes no value</source>
        <translation>选项“%@”不接受值</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%@&apos;</source>
        <translation>多余的参数“%@”</translation>
    </message>
    <message>
        <source>Try &apos;%@ --help&apos; for more information.</source>
        <translation>运行“%@ --help”了解更多信息。</translation>
    </message>
</context>
</TS>
