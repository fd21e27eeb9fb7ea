<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>Lumaro</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>顯示此說明並結束。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>顯示版本並結束。</translation>
    </message>
    <message>
        <source>Usage: %@ [options]</source>
        <translation>用法：%@ [選項]</translation>
    </message>
    <message>
        <source>Jumps the pointer and moves windows between monitors by keyboard shortcut.</source>
        <translation>以鍵盤快速鍵在顯示器之間跳轉指標、移動視窗。</translation>
    </message>
    <message>
        <source>Launching Lumaro again while it runs opens its settings window.</source>
        <translation>Lumaro 執行時再次啟動它，會開啟其設定視窗。</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>選項：</translation>
    </message>
    <message>
        <source>unknown option &apos;%@&apos;</source>
        <translation>未知的選項「%@」</translation>
    </message>
    <message>
        <source>the option &apos;%@&apos; takes no value</source>
        <translation>選項「%@」不接受值</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%@&apos;</source>
        <translation>多餘的引數「%@」</translation>
    </message>
    <message>
        <source>Try &apos;%@ --help&apos; for more information.</source>
        <translation>執行「%@ --help」以取得更多資訊。</translation>
    </message>
</context>
</TS>
