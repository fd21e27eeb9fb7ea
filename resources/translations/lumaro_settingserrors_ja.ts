<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>Lumaro</name>
    <message>
        <source>Settings could not be saved to %@. Changes last until Lumaro quits.</source>
        <translation>設定を %@ に保存できませんでした。変更は Lumaro を終了するまで有効です。</translation>
    </message>
    <message>
        <source>%@ could not be read or copied, so Lumaro leaves it as it is and saves nothing.</source>
        <translation>%@ を読み込むこともコピーすることもできないため、Lumaro はそのままにして何も保存しません。</translation>
    </message>
    <message>
        <source>Your settings file could not be read, so Lumaro started with default settings. A copy was kept at %@.</source>
        <translation>設定ファイルを読み込めなかったため、Lumaro はデフォルトの設定で起動しました。コピーを %@ に保存しました。</translation>
    </message>
</context>
</TS>
