<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Lumaro</source>
        <translation>Lumaro</translation>
    </message>
    <message>
        <source>Jump to Screen %lld</source>
        <translation>画面 %lld へジャンプ</translation>
    </message>
    <message>
        <source>Jump Left</source>
        <translation>左へジャンプ</translation>
    </message>
    <message>
        <source>Jump Right</source>
        <translation>右へジャンプ</translation>
    </message>
    <message>
        <source>Jump Up</source>
        <translation>上へジャンプ</translation>
    </message>
    <message>
        <source>Jump Down</source>
        <translation>下へジャンプ</translation>
    </message>
    <message>
        <source>Show Screen Overlay</source>
        <translation>画面オーバーレイを表示</translation>
    </message>
    <message>
        <source>Find Cursor</source>
        <translation>カーソルを探す</translation>
    </message>
    <message>
        <source>About Lumaro...</source>
        <translation>Lumaro について...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>アップデートを確認...</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>環境設定...</translation>
    </message>
    <message>
        <source>Direct Version</source>
        <translation>直接配布版</translation>
    </message>
    <message>
        <source> · %@</source>
        <translation> · %@</translation>
    </message>
    <message>
        <source>Quit Lumaro</source>
        <translation>Lumaro を終了</translation>
    </message>
    <message>
        <source>About Lumaro</source>
        <translation>Lumaro について</translation>
    </message>
    <message>
        <source>Version %@</source>
        <translation>バージョン %@</translation>
    </message>
    <message>
        <source>App Store Version</source>
        <translation>App Store 版</translation>
    </message>
</context>
</TS>
