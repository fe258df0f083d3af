@REM Tesuri ⑤ 外壁 150（連続指示・端を閉じる）
@echo off
REM #jww
REM #cd
REM #zw
REM #h0
REM #99# 基準線の点を順に指示してください（閉じる形は最後に始点を指示）
REM #e
"%~dp0tesuri.exe" 2 5 ends
REM Tesuri が線セット5の設定から書いたファイルです。設定画面でＯＫを押すたびに書き直します。この行を消すと、Tesuri はこのファイルに手を触れません。
