<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Lumaro Settings</source>
        <translation>Lumaro の設定</translation>
    </message>
    <message>
        <source>Start Here</source>
        <translation>はじめに</translation>
    </message>
    <message>
        <source>Screens</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>Cursor &amp; Apps</source>
        <translation>カーソルとアプリ</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
</context>
</TS>
