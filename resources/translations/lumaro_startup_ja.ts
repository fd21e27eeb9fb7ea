<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>The folder %@ cannot be written to.</source>
        <translation>フォルダ %@ に書き込めません。</translation>
    </message>
    <message>
        <source>%@ belongs to another program and was left unchanged.</source>
        <translation>%@ は別のプログラムのものなので、変更していません。</translation>
    </message>
    <message>
        <source>%@ cannot be read and was left unchanged.</source>
        <translation>%@ を読み取れないため、変更していません。</translation>
    </message>
    <message>
        <source>The startup entry %@ could not be written.</source>
        <translation>自動起動エントリ %@ を書き込めませんでした。</translation>
    </message>
    <message>
        <source>The startup entry %@ could not be removed.</source>
        <translation>自動起動エントリ %@ を削除できませんでした。</translation>
    </message>
    <message>
        <source>(%@)</source>
        <translation>（%@）</translation>
    </message>
    <message>
        <source>There is no folder for the startup entry: neither XDG_CONFIG_HOME nor HOME is a full path.</source>
        <translation>自動起動エントリを置くフォルダがありません。XDG_CONFIG_HOME も HOME も完全なパスではありません。</translation>
    </message>
</context>
</TS>
