<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Show this help and exit.</source>
        <translation>このヘルプを表示して終了します。</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>バージョンを表示して終了します。</translation>
    </message>
    <message>
        <source>Usage: %@ [options]</source>
        <translation>使い方: %@ [オプション]</translation>
    </message>
    <message>
        <source>Jumps the pointer and moves windows between monitors by keyboard shortcut.</source>
        <translation>キーボードショートカットで、ポインタとウインドウをモニタ間で移動します。</translation>
    </message>
    <message>
        <source>Launching Lumaro again while it runs opens its settings window.</source>
        <translation>実行中に Lumaro をもう一度起動すると、設定ウインドウが開きます。</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>オプション:</translation>
    </message>
    <message>
        <source>unknown option &apos;%@&apos;</source>
        <translation>不明なオプション '%@'</translation>
    </message>
    <message>
        <source>the option &apos;%@&apos; takes no value</source>
        <translation>オプション '%@' は値を取りません</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%@&apos;</source>
        <translation>予期しない引数 '%@'</translation>
    </message>
    <message>
        <source>Try &apos;%@ --help&apos; for more information.</source>
        <translation>詳しくは '%@ --help' を実行してください。</translation>
    </message>
</context>
</TS>
