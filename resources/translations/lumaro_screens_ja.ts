<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Moved to Screen %lld</source>
        <translation>画面 %lld に移動しました</translation>
    </message>
    <message>
        <source>Moved to %@</source>
        <translation>%@ に移動しました</translation>
    </message>
    <message>
        <source>Cursor moved</source>
        <translation>ポインタを移動しました</translation>
    </message>
    <message>
        <source>Focusing Screen %lld...</source>
        <translation>画面 %lld にフォーカスしています...</translation>
    </message>
    <message>
        <source>Focusing active window...</source>
        <translation>アクティブなウインドウにフォーカスしています...</translation>
    </message>
    <message>
        <source>Screen %lld is not available</source>
        <translation>画面 %lld は使用できません</translation>
    </message>
    <message>
        <source>Display is no longer available</source>
        <translation>ディスプレイは使用できなくなりました</translation>
    </message>
    <message>
        <source>Accessibility permission is required</source>
        <translation>アクセシビリティの権限が必要です</translation>
    </message>
    <message>
        <source>No managed display to the %@</source>
        <translation>%@ 方向に管理対象のディスプレイがありません</translation>
    </message>
    <message>
        <source>macOS could not move the cursor</source>
        <translation>システムがポインタを移動できませんでした</translation>
    </message>
    <message>
        <source>Current display could not be detected</source>
        <translation>現在のディスプレイを検出できませんでした</translation>
    </message>
    <message>
        <source>Only one managed display is available</source>
        <translation>管理対象のディスプレイは 1 台だけです</translation>
    </message>
    <message>
        <source>No Displays Detected</source>
        <translation>ディスプレイが検出されません</translation>
    </message>
    <message>
        <source>%lld detected</source>
        <translation>%lld 台検出</translation>
    </message>
    <message>
        <source>%lld managed</source>
        <translation>%lld 台管理</translation>
    </message>
    <message>
        <source>%lld available</source>
        <translation>%lld 個使用可能</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>ディスプレイ名</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>メイン</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>画面</translation>
    </message>
    <message>
        <source>Not Managed</source>
        <translation>管理しない</translation>
    </message>
    <message>
        <source>Screen %lld</source>
        <translation>画面 %lld</translation>
    </message>
    <message>
        <source>Landing</source>
        <translation>移動先</translation>
    </message>
    <message>
        <source>Screen Center</source>
        <translation>画面の中央</translation>
    </message>
    <message>
        <source>Active Window Focus</source>
        <translation>アクティブウインドウのフォーカス</translation>
    </message>
    <message>
        <source>Test Jump</source>
        <translation>テストジャンプ</translation>
    </message>
    <message>
        <source>%lld</source>
        <translation>%lld</translation>
    </message>
    <message>
        <source>Frame %@ · Visible %@</source>
        <translation>フレーム %@ · 表示領域 %@</translation>
    </message>
</context>
</TS>
