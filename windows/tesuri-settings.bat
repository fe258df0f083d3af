@REM Tesuri 面取付マルチライン 線セットの設定
@echo off
REM #jww
REM #cd
REM #e
"%~dp0tesuri.exe"
