@REM Tesuri 面取付マルチライン（選んだ線に沿って）
@echo off
REM #jww
REM #cd
REM #zw
REM #h1
REM #hc 基準線にする線（壁の中心線など）を範囲選択してください
REM #1 壁を描く側（間隔が＋の側）を指示してください
REM #e
"%~dp0tesuri.exe" along
